#pragma once

#include <vector>

namespace pomelu {

// The crowd's neighbour grid: the same answers as Detour's dtProximityGrid, in the same order (cells
// row by row, within a cell the newest item first, each id once), found faster. Items are added all
// at once each update and queried many times, so on the first query after the adds they are sorted
// into a dense table of the cells they cover; a query then reads its cells directly instead of
// walking hash buckets shared with other cells. Items whose cells would not fit a sensible table
// (agents scattered very far apart) are found through hash buckets as the library does.
class NavProximityGrid {
public:
    bool init(int poolSize, float cellSize);
    void clear();
    void addItem(unsigned short id, float minx, float miny, float maxx, float maxy);
    // Up to maxIds distinct ids of the items in the cells the rectangle covers.
    int queryItems(float minx, float miny, float maxx, float maxy, unsigned short* ids, int maxIds);

private:
    struct Item {
        int x, y;
        unsigned short id;
    };
    void Build();

    float cellSize_ = 0;
    float invCellSize_ = 0;
    int poolSize_ = 0;
    std::vector<Item> items_;  // as added
    int bounds_[4] = {};
    bool built_ = false;
    // Dense table: the items of cell (x, y) are order_[start_[c] .. start_[c + 1]), newest first,
    // with c = (y - bounds_[1]) * width_ + (x - bounds_[0]).
    bool dense_ = false;
    int width_ = 0, height_ = 0;
    std::vector<int> start_;
    std::vector<unsigned short> order_;
    // Hash buckets otherwise: a list per bucket, newest first.
    std::vector<int> buckets_, next_;
};

}  // namespace pomelu
