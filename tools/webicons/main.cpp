// loomtrail_webicons: the web app's icons from the logo art: the emblem (the
// logo above its word mark) centred on the app's dark colour, at 192 and 512
// pixels, and a maskable 512 whose emblem stays inside the safe circle.
//
//   loomtrail_webicons LOGO.png OUT_DIR
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ImageCodec.h"

namespace {

constexpr int kEmblemBottom = 210;  // the word mark starts below this row of the logo
constexpr unsigned char kBack[3] = {0x24, 0x1b, 0x14};

bool ReadAll(const char* path, std::vector<unsigned char>* out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    std::fclose(f);
    return true;
}

struct Box {
    int x0, y0, x1, y1;  // inclusive-exclusive
};

Box EmblemBox(const engine::RgbaImage& logo) {
    Box b{logo.width, logo.height, 0, 0};
    const int bottom = logo.height < kEmblemBottom ? logo.height : kEmblemBottom;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < logo.width; ++x)
            if (logo.pixels[(static_cast<size_t>(y) * logo.width + x) * 4 + 3] > 8) {
                if (x < b.x0) b.x0 = x;
                if (y < b.y0) b.y0 = y;
                if (x + 1 > b.x1) b.x1 = x + 1;
                if (y + 1 > b.y1) b.y1 = y + 1;
            }
    return b;
}

// The emblem scaled to fill `fraction` of a square side, over the dark colour;
// each output pixel averages the source pixels it covers (area sampling).
engine::RgbaImage Icon(const engine::RgbaImage& logo, const Box& box, int side, double fraction) {
    engine::RgbaImage out;
    out.width = out.height = side;
    out.pixels.assign(static_cast<size_t>(side) * side * 4, 255);
    const double bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    const double scale = side * fraction / (bw > bh ? bw : bh);
    const double ox = (side - bw * scale) / 2, oy = (side - bh * scale) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double sx0 = (x - ox) / scale + box.x0, sx1 = (x + 1 - ox) / scale + box.x0;
            const double sy0 = (y - oy) / scale + box.y0, sy1 = (y + 1 - oy) / scale + box.y0;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int sy = static_cast<int>(std::floor(sy0)); sy < std::ceil(sy1); ++sy)
                for (int sx = static_cast<int>(std::floor(sx0)); sx < std::ceil(sx1); ++sx) {
                    const double w =
                        (std::fmin(sx + 1, sx1) - std::fmax(sx, sx0)) * (std::fmin(sy + 1, sy1) - std::fmax(sy, sy0));
                    area += w;
                    if (sx < box.x0 || sy < box.y0 || sx >= box.x1 || sy >= box.y1) continue;
                    const unsigned char* p = &logo.pixels[(static_cast<size_t>(sy) * logo.width + sx) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) acc[c] += w * a * p[c];
                    acc[3] += w * a;
                }
            unsigned char* q = &out.pixels[(static_cast<size_t>(y) * side + x) * 4];
            const double a = area > 0 ? acc[3] / area : 0;
            for (int c = 0; c < 3; ++c) {
                const double v = (area > 0 ? acc[c] / area : 0) + (1 - a) * kBack[c];
                q[c] = static_cast<unsigned char>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v)));
            }
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: loomtrail_webicons LOGO.png OUT_DIR\n", stderr);
        return 2;
    }
    std::vector<unsigned char> bytes;
    engine::RgbaImage logo;
    if (!ReadAll(argv[1], &bytes) || !engine::DecodePng(bytes.data(), bytes.size(), &logo)) {
        std::fprintf(stderr, "webicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const Box box = EmblemBox(logo);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) {
        std::fprintf(stderr, "webicons: %s has no emblem\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    // The maskable icon's emblem fits the safe circle (80% of the side).
    const struct {
        const char* name;
        int side;
        double fraction;
    } kIcons[] = {{"icon-192.png", 192, 0.86}, {"icon-512.png", 512, 0.86}, {"icon-maskable-512.png", 512, 0.62}};
    for (const auto& icon : kIcons) {
        const engine::RgbaImage img = Icon(logo, box, icon.side, icon.fraction);
        if (!engine::EncodePngFile(dir + "/" + icon.name, img.pixels.data(), img.width, img.height)) {
            std::fprintf(stderr, "webicons: cannot write %s/%s\n", dir.c_str(), icon.name);
            return 1;
        }
    }
    return 0;
}
