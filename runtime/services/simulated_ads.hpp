// A simulated ad network, for the sim and for the desktop playing as a phone. It keeps
// what the game asked for and what it holds, and answers between frames.
//
// On its own (auto, the default) it answers like a healthy network: initialisation and
// a consent update on the next frame (consent not required); a requested ad loads 60
// frames later; a shown ad is reported shown on the next frame, plays 120 frames, earns
// its reward where the format has one and closes; a show with nothing loaded fails on
// the next frame; the consent form loads in 60 frames and closes 120 frames after it is
// shown, consent obtained. With auto off only the initialisation answers by itself, and
// a script sends each reply (send, send_consent); a sent reply changes what the service
// holds as the real one would (loaded, shown, closed ...).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/services/ad_service.hpp"

namespace rt {

class simulated_ads final : public ad_service {
  public:
    static constexpr long load_frames = 60;
    static constexpr long play_frames = 120;
    static constexpr long form_frames = 60;

    struct format_state {
        std::string unit_id;  // from setup
        int load_requests = 0;
        int show_requests = 0;
        bool loaded = false;
        bool showing = false;
        bool load_pending = false;  // an automatic answer is on its way
    };
    struct banner_state {
        bool created = false;
        bool visible = false;
        int creations = 0;
        int size = 0;
        bool bottom = true;
    };
    struct consent_state {
        int status = 0, type = 0;
        int update_requests = 0;
        int form_loads = 0, form_shows = 0, resets = 0;
        bool non_personalised = false;
    };

    // --- ad_service ---
    void initialise() override;
    void setup(ad_format f, const std::string& unit_id) override;
    void request_consent_update(int mode) override;
    consent_status_code consent_status() const override {
        return static_cast<consent_status_code>(consent_.status);
    }
    consent_type_code consent_type() const override {
        return static_cast<consent_type_code>(consent_.type);
    }
    void load_consent_form() override;
    void show_consent_form() override;
    void reset_consent() override;
    void use_non_personalised() override { consent_.non_personalised = true; }
    void load(ad_format f) override;
    bool is_loaded(ad_format f) const override { return of(f).loaded; }
    void show(ad_format f) override;
    void banner_create(int size, bool bottom) override;
    void banner_remove() override;
    void banner_show() override;
    void banner_hide() override { banner_.visible = false; }
    void advance_frame() override;
    // The banner's space, as a plain bar at the bottom of the interface.
    void draw_overlay(gfx::canvas& c, double gui_w, double gui_h) override;

    // --- What a script does ---
    void set_auto(bool on) { auto_ = on; }
    bool automatic() const { return auto_; }
    // Sends this reply now (the game sees it in the next frame).
    void send(ad_format f, ad_reply::kind k);
    void send_consent(consent_reply::kind k, int status = 0, int type = 0);

    // --- What it holds ---
    const format_state& of(ad_format f) const { return formats_[static_cast<size_t>(f)]; }
    const banner_state& banner() const { return banner_; }
    const consent_state& consent() const { return consent_; }
    bool initialised() const { return initialised_; }
    // Height of the banner's bar on an interface gui_w wide: a 50-point banner across a
    // phone 411 points wide.
    static double banner_height(double gui_w) { return gui_w * 50.0 / 411.0; }
    // {"backend": "simulated", "auto": true, "initialised": true, "formats": {...},
    //  "banner": {...}, "consent": {...}}
    std::string state_json() const;

  private:
    struct scheduled {
        long due;
        async_event event;
    };
    format_state& at(ad_format f) { return formats_[static_cast<size_t>(f)]; }
    void later(long frames, async_event e) { queue_.push_back({now_ + frames, e}); }
    // What a reply changes, at the moment it is sent.
    void deliver(const async_event& e);

    std::array<format_state, ad_format_count> formats_{};
    banner_state banner_;
    consent_state consent_;
    std::vector<scheduled> queue_;
    std::vector<scheduled> due_;  // kept from frame to frame: no allocation once warm
    long now_ = 0;
    bool auto_ = true;
    bool initialised_ = false;
};

}  // namespace rt
