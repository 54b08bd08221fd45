#pragma once
// Measures of decoded sound, channels given as one sample vector each.
#include <cstddef>
#include <vector>

using Channels = std::vector<std::vector<float>>;

// How hard a loop's end runs into its start: the sample jump from the last
// frame to the first over the typical step (RMS of the sample steps within
// stepWindow) on the calmer side of the seam, for the worst channel. A smooth
// seam stays within a few typical steps; a click is tens of them.
double SeamJumpOverStep(const Channels& channels, size_t stepWindow);

// RMS level in dBFS of frames [begin, begin + count), all channels together.
double RmsDb(const Channels& channels, size_t begin, size_t count);

// How much of the sound's power lies above a frequency, in dB (0 when all of
// it does), through a gentle one-pole high-pass filter.
double PowerAboveDb(const Channels& channels, long rate, double frequency);

// Peak level in dBFS over the whole sound.
double PeakDb(const Channels& channels);
