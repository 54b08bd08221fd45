// Colour reduction for the emoji pictures: a few colours per picture, then
// one palette for the whole set. Distances are taken in CIELAB so that the
// merged colours are the ones an eye confuses anyway.
#pragma once

#include <vector>

namespace emoji {

struct Lab {
    float l = 0, a = 0, b = 0;
};

struct WeightedColour {
    Lab lab;
    float weight = 0;
};

Lab LinearRgbToLab(float r, float g, float b);
void LabToSrgb8(const Lab& lab, unsigned char rgb[3]);
float LabDistance2(const Lab& x, const Lab& y);

// k-means with a median-cut start; returns at most k centres and, for each
// input colour, the index of its centre. Deterministic for the same input.
std::vector<Lab> Cluster(const std::vector<WeightedColour>& colours, int k, std::vector<int>* assignment);

// Index of the nearest of the candidates.
int Nearest(const Lab& colour, const std::vector<Lab>& candidates);

}  // namespace emoji
