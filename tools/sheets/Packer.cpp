/*
 * Finds positions for frames on one page by trying a range of page widths. Pack sorts the items by
 * height, lets Shelve lay them out in rows for each width, and lays them out once more at the best
 * one.
 */
#include "Packer.h"

#include <algorithm>
#include <numeric>

namespace sheets {

namespace {

// Places the items in `order` on shelves of the given width; returns the
// height used, or -1 when an item is wider than the page.
int Shelve(std::vector<PackItem>* items, const std::vector<int>& order, int width, int gap) {
    int x = 0, y = 0, shelf = 0;
    for (int i : order) {
        PackItem& it = (*items)[i];
        if (it.width > width) return -1;
        // The x > 0 test keeps an empty shelf from being closed. No gap is needed after the last
        // item: at width 100 and gap 2, two items of 49 fit, since 51 + 49 = 100.
        if (x > 0 && x + it.width > width) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += it.width + gap;
        shelf = std::max(shelf, it.height);
    }
    return y + shelf;
}

}  // namespace

bool Pack(std::vector<PackItem>* items, int gap, int limit, int* pageWidth, int* pageHeight) {
    std::vector<int> order(items->size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const PackItem& p = (*items)[a];
        const PackItem& q = (*items)[b];
        if (p.height != q.height) return p.height > q.height;
        return p.width > q.width;
    });
    int widest = 1;
    for (const PackItem& it : *items) widest = std::max(widest, it.width);
    long bestArea = -1;
    int bestWidth = 0;
    for (int w = widest; w <= limit; w += 8) {
        int h = Shelve(items, order, w, gap);
        if (h < 0 || h > limit) continue;
        // Shelves may end short of w, so the area uses the width really covered.
        int used = 1;
        for (const PackItem& it : *items) used = std::max(used, it.x + it.width);
        long area = static_cast<long>(used) * std::max(h, 1);
        // On equal areas the narrower width, tried first, is kept.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestWidth = w;
        }
    }
    if (bestArea < 0) return false;
    // Each trial overwrote x and y, so the best layout has to be made again. An empty list ends up
    // as a 1 x 1 page.
    int h = Shelve(items, order, bestWidth, gap);
    int used = 1;
    for (const PackItem& it : *items) used = std::max(used, it.x + it.width);
    *pageWidth = used;
    *pageHeight = std::max(h, 1);
    return true;
}

}  // namespace sheets
