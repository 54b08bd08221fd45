/*
 * Converts colours between linear RGB, CIELAB and sRGB bytes, and reduces a weighted list of
 * colours to a few centres. Cluster first splits the list into boxes, whose averages become the
 * starting centres, then repeatedly assigns colours with Nearest and moves the centres to the
 * averages. Nothing is random and ties go by order, so the order of the input matters to the
 * result.
 */
#include "Quantize.h"

#include <algorithm>
#include <cmath>

#include "EmojiRender.h"

namespace emoji {

namespace {

// Cube root with a straight piece near 0, where the root would be too steep. The pieces meet at t
// = d * d * d, where both give d = 6/29.
float LabF(float t) {
    const float d = 6.0f / 29.0f;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0f / 29.0f;
}

// Compares with d and not its cube, because t is here an output of LabF.
float LabFInverse(float t) {
    const float d = 6.0f / 29.0f;
    return t > d ? t * t * t : 3 * d * d * (t - 4.0f / 29.0f);
}

// D65 white.
const float kXn = 0.95047f, kYn = 1.0f, kZn = 1.08883f;

// A group of colours in the median cut, held as indices into the caller's list.
struct Box {
    std::vector<int> members;
    // Returns the split priority and sets axis to the widest of l, a and b, the earlier one on a
    // tie. An extent of 10 with weight 100 scores 100 and beats an extent of 40 with weight 4,
    // which scores 80.
    float Spread(const std::vector<WeightedColour>& c, int* axis) const {
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (int i : members) {
            const float v[3] = {c[i].lab.l, c[i].lab.a, c[i].lab.b};
            for (int d = 0; d < 3; ++d) {
                lo[d] = std::min(lo[d], v[d]);
                hi[d] = std::max(hi[d], v[d]);
            }
        }
        int best = 0;
        for (int d = 1; d < 3; ++d) {
            if (hi[d] - lo[d] > hi[best] - lo[best]) best = d;
        }
        *axis = best;
        float w = 0;
        for (int i : members) w += c[i].weight;
        // Weighted by how much colour the box holds, so that big areas split first.
        return (hi[best] - lo[best]) * std::sqrt(w);
    }
};

// The numbering must match the order of v in Spread.
float Axis(const Lab& lab, int axis) { return axis == 0 ? lab.l : axis == 1 ? lab.a : lab.b; }

}  // namespace

// The matrix rows add up to the white point, so r = g = b = 1 gives l = 100 and a = b = 0, within
// rounding.
Lab LinearRgbToLab(float r, float g, float b) {
    float x = 0.4124564f * r + 0.3575761f * g + 0.1804375f * b;
    float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    float z = 0.0193339f * r + 0.1191920f * g + 0.9503041f * b;
    float fx = LabF(x / kXn), fy = LabF(y / kYn), fz = LabF(z / kZn);
    Lab lab;
    lab.l = 116 * fy - 16;
    lab.a = 500 * (fx - fy);
    lab.b = 200 * (fy - fz);
    return lab;
}

// Undoes LinearRgbToLab step by step. Colours outside sRGB are clipped per channel in
// LinearToSrgb, so they may come back changed.
void LabToSrgb8(const Lab& lab, unsigned char rgb[3]) {
    float fy = (lab.l + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
    float x = kXn * LabFInverse(fx), y = kYn * LabFInverse(fy), z = kZn * LabFInverse(fz);
    float lin[3] = {3.2404542f * x - 1.5371385f * y - 0.4985314f * z, -0.9692660f * x + 1.8760108f * y + 0.0415560f * z,
                    0.0556434f * x - 0.2040259f * y + 1.0572252f * z};
    for (int c = 0; c < 3; ++c) {
        long v = std::lround(LinearToSrgb(lin[c]) * 255.0f);
        rgb[c] = static_cast<unsigned char>(std::min(255L, std::max(0L, v)));
    }
}

// Left squared: the order of distances is the same without the root.
float LabDistance2(const Lab& x, const Lab& y) {
    float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// The strict comparison gives ties to the lowest index. An empty list also returns 0, so check for
// that before using the index.
int Nearest(const Lab& colour, const std::vector<Lab>& candidates) {
    int best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        float d = LabDistance2(colour, candidates[i]);
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// An empty input or k of 0 or less gives no centres and an assignment of zeros.
std::vector<Lab> Cluster(const std::vector<WeightedColour>& colours, int k, std::vector<int>* assignment) {
    std::vector<Lab> centres;
    assignment->assign(colours.size(), 0);
    if (colours.empty() || k <= 0) return centres;
    // Median cut for the start.
    std::vector<Box> boxes(1);
    for (size_t i = 0; i < colours.size(); ++i) boxes[0].members.push_back(static_cast<int>(i));
    while (static_cast<int>(boxes.size()) < k) {
        int pick = -1, axis = 0;
        float widest = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].members.size() < 2) continue;
            int a = 0;
            float s = boxes[i].Spread(colours, &a);
            if (s > widest) {
                widest = s;
                pick = static_cast<int>(i);
                axis = a;
            }
        }
        // The boxes left hold single or identical colours, so stop with fewer than k.
        if (pick < 0 || widest <= 0) break;
        std::vector<int>& m = boxes[pick].members;
        std::stable_sort(m.begin(), m.end(),
                         [&](int x, int y) { return Axis(colours[x].lab, axis) < Axis(colours[y].lab, axis); });
        float total = 0, half = 0;
        for (int i : m) total += colours[i].weight;
        size_t cut = 1;
        // Finds the first cut where the left part holds half the weight. Weights 5 1 1 1 cut after
        // the first; 1 1 1 5 run to the end, and the line after the loop pulls the cut back to 3
        // so the right part is not empty.
        for (; cut < m.size(); ++cut) {
            half += colours[m[cut - 1]].weight;
            if (half * 2 >= total) break;
        }
        if (cut >= m.size()) cut = m.size() - 1;
        Box other;
        other.members.assign(m.begin() + cut, m.end());
        m.resize(cut);
        // Comes last because m refers into boxes, and growing the vector may move its elements.
        boxes.push_back(other);
    }
    for (const Box& box : boxes) {
        Lab sum;
        float w = 0;
        for (int i : box.members) {
            sum.l += colours[i].lab.l * colours[i].weight;
            sum.a += colours[i].lab.a * colours[i].weight;
            sum.b += colours[i].lab.b * colours[i].weight;
            w += colours[i].weight;
        }
        if (w > 0) centres.push_back(Lab{sum.l / w, sum.a / w, sum.b / w});
    }
    // Lloyd steps from there.
    for (int iter = 0; iter < 24; ++iter) {
        std::vector<Lab> sums(centres.size());
        std::vector<float> weights(centres.size(), 0.0f);
        for (size_t i = 0; i < colours.size(); ++i) {
            int c = Nearest(colours[i].lab, centres);
            (*assignment)[i] = c;
            sums[c].l += colours[i].lab.l * colours[i].weight;
            sums[c].a += colours[i].lab.a * colours[i].weight;
            sums[c].b += colours[i].lab.b * colours[i].weight;
            weights[c] += colours[i].weight;
        }
        for (size_t c = 0; c < centres.size(); ++c) {
            // A centre that no colour chose stays where it is instead of dividing by 0.
            if (weights[c] > 0) {
                centres[c] = Lab{sums[c].l / weights[c], sums[c].a / weights[c], sums[c].b / weights[c]};
            }
        }
    }
    // The last round moved the centres after assigning, so assign once more to match what is
    // returned.
    for (size_t i = 0; i < colours.size(); ++i) (*assignment)[i] = Nearest(colours[i].lab, centres);
    return centres;
}

}  // namespace emoji
