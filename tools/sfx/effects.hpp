// Sound-wide effects: a small reverb, an echo and a DC blocker. Each is a stateful
// per-sample processor, so the same code serves one-shots (run once over the sound and its
// tail) and loops (run around the loop until the state repeats, so the seam stays exact).
#pragma once

#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

class processor {
  public:
    virtual ~processor() = default;
    virtual double process(double x) = 0;
    // Seconds until the effect's response to an impulse has died away (below -60 dB).
    virtual double tail_seconds() const = 0;
};

// Comb-and-allpass reverb after the classic Schroeder design.
class reverb final : public processor {
  public:
    explicit reverb(const reverb_params& p);
    double process(double x) override;
    double tail_seconds() const override;

  private:
    struct comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double store = 0;
    };
    struct allpass {
        std::vector<double> line;
        std::size_t pos = 0;
    };
    reverb_params p_;
    double feedback_, damp_;
    std::vector<comb> combs_;
    std::vector<allpass> allpasses_;
};

// A feedback delay whose repeats darken a little each time, as echoes do outdoors.
class echo final : public processor {
  public:
    explicit echo(const echo_params& p);
    double process(double x) override;
    double tail_seconds() const override;

  private:
    echo_params p_;
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double tone_ = 0;
};

// Removes any offset from zero, which would waste headroom and thump on start.
class dc_blocker final : public processor {
  public:
    double process(double x) override;
    double tail_seconds() const override { return 0.06; }

  private:
    double x1_ = 0, y1_ = 0;
};

// Runs p over the buffer once (one-shots). The buffer must already hold room for the tail.
void apply_once(processor& p, std::vector<double>& buffer);

// Runs p around the loop enough times for its state to settle and keeps the last pass,
// which is what the loop sounds like once it has been playing for a while.
void apply_cyclic(processor& p, std::vector<double>& loop);

}  // namespace sfx
