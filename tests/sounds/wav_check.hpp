// Reading WAV files and judging the signal in them, written apart from the tool that
// makes the sounds so that the tests do not share its mistakes.
#pragma once

#include <string>
#include <vector>

namespace sound_check {

struct wav_file {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<double> samples;               // first channel, in [-1, 1)
    std::vector<std::vector<double>> channel;  // every channel, the first one included
};

// Reads a PCM WAV file; on failure returns false and says why.
bool read_wav(const std::string& path, wav_file& out, std::string& error);

double peak_of(const std::vector<double>& x);
double rms_of(const std::vector<double>& x, std::size_t from, std::size_t to);
double mean_of(const std::vector<double>& x);
double to_db(double amplitude);

// How far the join of a loop's end to its start departs from the signal around it: the
// larger of the two second-difference errors across the seam, divided by the RMS of the
// second differences in the 2048 samples on each side. A seamless loop scores as any
// other point of the signal does (below about 5); a step at the seam scores far higher.
double seam_score(const std::vector<double>& x);

// The quietest 20 ms stretch across the seam, in dB against the loop's own RMS: a loop
// that fades out and back in at its ends dips here even if its samples join.
double seam_dip_db(const std::vector<double>& x);

// A few features that differ when two takes of a sound are heard as different.
struct features {
    double seconds = 0;
    double crossings_per_second = 0;  // a stand-in for brightness
    std::vector<double> envelope;     // RMS of 32 equal slices, scaled to unit length
};
features features_of(const std::vector<double>& x, int rate);

// True when two takes differ in length or brightness by 10 %, or in the shape of their
// loudness over time.
bool audibly_different(const features& a, const features& b);

}  // namespace sound_check
