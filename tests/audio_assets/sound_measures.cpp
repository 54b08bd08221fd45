/*
 * Boils float samples down to single figures: levels in dB relative to amplitude 1.0, a power
 * ratio in dB, and a plain ratio for the loop seam. Sums run in double, and a tiny floor under
 * logarithms and divisors keeps silent input finite. RMS averages the channels' power, while the
 * peak and the seam take the worst channel.
 */
#include "sound_measures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFloor = 1e-12;  // keeps silence finite in dB

double ToDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, kFloor)); }

double StepRms(const std::vector<float>& x, size_t begin, size_t end) {
    // A window of n samples holds n - 1 steps, hence the start at begin + 1.
    double sum = 0.0;
    for (size_t i = begin + 1; i < end; ++i) sum += double(x[i] - x[i - 1]) * double(x[i] - x[i - 1]);
    return std::sqrt(sum / double(std::max<size_t>(end - begin - 1, 1)));
}

double MeanSquare(const std::vector<float>& x, size_t begin, size_t count) {
    double sum = 0.0;
    for (size_t i = begin; i < begin + count && i < x.size(); ++i) sum += double(x[i]) * double(x[i]);
    return sum / double(std::max<size_t>(count, 1));
}

}  // namespace

double SeamJumpOverStep(const Channels& channels, size_t stepWindow) {
    double worst = 0.0;
    for (const std::vector<float>& x : channels) {
        const size_t n = x.size();
        if (n < 2 * stepWindow || stepWindow < 2) return HUGE_VAL;  // too short to loop smoothly
        const double before = StepRms(x, n - stepWindow, n);
        const double after = StepRms(x, 0, stepWindow);
        // The calmer side sets the scale: a loud attack just after the seam must
        // not excuse a jump out of a quiet ending.
        const double typical = std::min(before, after);
        const double jump = std::fabs(double(x[0]) - double(x[n - 1]));
        // A jump of 0.05 over a typical step of 0.01 scores 5.
        worst = std::max(worst, jump / std::max(typical, kFloor));
    }
    return worst;
}

double RmsDb(const Channels& channels, size_t begin, size_t count) {
    double sum = 0.0;
    for (const std::vector<float>& x : channels) sum += MeanSquare(x, begin, count);
    // Power is averaged before the root: one channel at RMS 1.0 beside a silent one gives about -3
    // dB.
    return ToDb(std::sqrt(sum / double(std::max<size_t>(channels.size(), 1))));
}

double PowerAboveDb(const Channels& channels, long rate, double frequency) {
    const double rc = 1.0 / (2.0 * 3.14159265358979323846 * frequency);
    const double a = rc / (rc + 1.0 / double(rate));
    double all = 0.0, above = 0.0;
    for (const std::vector<float>& x : channels) {
        double y = 0.0;
        for (size_t i = 1; i < x.size(); ++i) {
            // A constant offset cancels in the difference, so it adds to all but nothing to above.
            y = a * (y + double(x[i]) - double(x[i - 1]));
            above += y * y;
            all += double(x[i]) * double(x[i]);
        }
    }
    // The sums are already squared, hence 10 rather than 20; silence gives 0 dB.
    return 10.0 * std::log10(std::max(above, kFloor) / std::max(all, kFloor));
}

double PeakDb(const Channels& channels) {
    float peak = 0.0f;
    for (const std::vector<float>& x : channels)
        for (float v : x) peak = std::max(peak, std::fabs(v));
    return ToDb(peak);
}
