/*
 * Finds the ids of items near a rectangle by cutting space into square cells. addItem records one
 * entry per covered cell and marks the index stale; the first queryItems after that calls Build,
 * which picks a dense table or hash buckets, and later queries reuse it. Call init first, since it
 * sets the cell size and pool limit, and clear before each new set of items.
 */
#include "platform/nav/NavProximityGrid.h"

#include <DetourCommon.h>
#include <DetourMath.h>

#include <algorithm>

namespace pomelu {

namespace {

// The library's cell hash, wrapping in unsigned arithmetic (its int products overflow).
int HashPos2(int x, int y, int n) {
    // Masking with n - 1 stands in for a modulo, so n must be a power of two.
    return static_cast<int>(((static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u)) &
                            static_cast<unsigned>(n - 1));
}

// Floor, not a plain cast, keeps cells even across zero: -0.5 goes to cell -1, where truncation
// would give 0.
int Cell(float v, float invCellSize) { return (int)dtMathFloorf(v * invCellSize); }

// Cells in the dense table at most: a few per item, plus some slack for sparse rooms.
constexpr long long kDenseSlack = 1 << 16;

}  // namespace

bool NavProximityGrid::init(int poolSize, float cellSize) {
    // Written as a negated comparison so that a NaN cell size is refused too.
    if (poolSize <= 0 || !(cellSize > 0.0f)) return false;
    cellSize_ = cellSize;
    invCellSize_ = 1.0f / cellSize_;
    poolSize_ = poolSize;
    items_.reserve(static_cast<size_t>(poolSize));
    clear();
    return true;
}

void NavProximityGrid::clear() {
    items_.clear();
    built_ = false;
    // Inverted bounds, so the first item's cells replace them through min and max.
    bounds_[0] = 0xffff;
    bounds_[1] = 0xffff;
    bounds_[2] = -0xffff;
    bounds_[3] = -0xffff;
}

// The pool limit counts cell entries, not items: an item over 2 x 3 cells uses six, and entries
// past the limit are dropped.
void NavProximityGrid::addItem(unsigned short id, float minx, float miny, float maxx, float maxy) {
    const int iminx = Cell(minx, invCellSize_), iminy = Cell(miny, invCellSize_);
    const int imaxx = Cell(maxx, invCellSize_), imaxy = Cell(maxy, invCellSize_);
    bounds_[0] = dtMin(bounds_[0], iminx);
    bounds_[1] = dtMin(bounds_[1], iminy);
    bounds_[2] = dtMax(bounds_[2], imaxx);
    bounds_[3] = dtMax(bounds_[3], imaxy);
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x)
            if (static_cast<int>(items_.size()) < poolSize_) items_.push_back({x, y, id});
    built_ = false;
}

void NavProximityGrid::Build() {
    built_ = true;
    const long long width = items_.empty() ? 0 : (long long)bounds_[2] - bounds_[0] + 1;
    const long long height = items_.empty() ? 0 : (long long)bounds_[3] - bounds_[1] + 1;
    // With 100 entries the table may have up to 400 + 65536 = 65936 cells; an empty grid counts as
    // dense with no cells.
    dense_ = width * height <= 4 * (long long)items_.size() + kDenseSlack;
    if (dense_) {
        width_ = static_cast<int>(width);
        height_ = static_cast<int>(height);
        // Counting sort by cell, newest first within a cell.
        start_.assign(static_cast<size_t>(width_) * height_ + 1, 0);
        // Counts go one slot late, so the running sum below turns them into start offsets.
        for (const Item& it : items_) start_[(it.y - bounds_[1]) * width_ + (it.x - bounds_[0]) + 1]++;
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        order_.resize(items_.size());
        std::vector<int>& fill = next_;  // scratch: where each cell's next item goes
        fill.assign(start_.begin() + 1, start_.end());
        // Filling backwards from the cell's end puts later items first: in slots 3 to 4, the first
        // added takes 4, the next 3.
        for (const Item& it : items_) order_[--fill[(it.y - bounds_[1]) * width_ + (it.x - bounds_[0])]] = it.id;
        return;
    }
    // Rounded up to a power of two for the hash mask, e.g. 100 gives 128.
    int buckets = 1;
    while (buckets < poolSize_) buckets <<= 1;
    buckets_.assign(static_cast<size_t>(buckets), -1);
    next_.assign(items_.size(), -1);
    for (size_t i = 0; i < items_.size(); ++i) {
        int& head = buckets_[HashPos2(items_[i].x, items_[i].y, buckets)];
        next_[i] = head;
        head = static_cast<int>(i);
    }
}

int NavProximityGrid::queryItems(float minx, float miny, float maxx, float maxy, unsigned short* ids, int maxIds) {
    if (!built_) Build();
    const int iminx = Cell(minx, invCellSize_), iminy = Cell(miny, invCellSize_);
    const int imaxx = Cell(maxx, invCellSize_), imaxy = Cell(maxy, invCellSize_);
    int n = 0;
    // Adds an id not yet found; false when the answer is full.
    auto add = [&](unsigned short id) {
        if (std::find(ids, ids + n, id) != ids + n) return true;
        // Checked after the duplicate test, so a full answer stops the search only when a new id
        // turns up.
        if (n >= maxIds) return false;
        ids[n++] = id;
        return true;
    };
    if (dense_) {
        // Cells outside the bounds hold nothing.
        const int y0 = std::max(iminy, bounds_[1]), y1 = std::min(imaxy, bounds_[3]);
        const int x0 = std::max(iminx, bounds_[0]), x1 = std::min(imaxx, bounds_[2]);
        for (int y = y0; y <= y1; ++y) {
            // Taking off bounds_[0] here lets row + x index the table directly.
            const int row = (y - bounds_[1]) * width_ - bounds_[0];
            for (int x = x0; x <= x1; ++x)
                for (int k = start_[row + x]; k < start_[row + x + 1]; ++k)
                    if (!add(order_[k])) return n;
        }
        return n;
    }
    const int buckets = static_cast<int>(buckets_.size());
    // A bucket can mix several cells, so each entry's own x and y are compared before its id
    // counts.
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x)
            for (int i = buckets_[HashPos2(x, y, buckets)]; i >= 0; i = next_[i])
                if (items_[i].x == x && items_[i].y == y && !add(items_[i].id)) return n;
    return n;
}

}  // namespace pomelu
