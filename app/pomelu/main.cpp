// The pomelu game program.
#include "app/lib/App.h"

int main(int argc, char** argv) { return pomelu::app::RunMain(argc, argv); }
