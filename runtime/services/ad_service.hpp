// The advertising service as the game asks for it, whatever network stands behind it:
// initialise, set up a format with its unit identifier, the consent flow, load, ask and
// show the three full-screen formats, and the banner. Every answer comes back later as
// a reply (runtime/core/async_event.hpp) handed to the sink, between frames; nothing
// answers inside a call, as on a phone.
//
// Backends: `none` (platforms without advertising: every request is dropped and
// nothing is ever loaded) and `simulated` (simulated_ads.hpp: a network that answers
// on its own like a healthy one, or as a script tells it).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/async_event.hpp"

namespace rt {

namespace gfx {
class canvas;
}

using ad_format = ad_reply::format;
inline constexpr int ad_format_count = 4;
inline constexpr std::array<ad_format, ad_format_count> all_ad_formats{
    ad_format::interstitial, ad_format::rewarded_video, ad_format::rewarded_interstitial,
    ad_format::banner};

// "interstitial", "rewarded_video", "rewarded_interstitial", "banner": as scripts, logs
// and dumps spell them.
const char* ad_format_name(ad_format f);
bool ad_format_from_name(std::string_view name, ad_format& out);
// "loaded", "load_failed", "shown", "show_failed", "closed", "reward".
const char* ad_kind_name(ad_reply::kind k);
bool ad_kind_from_name(std::string_view name, ad_reply::kind& out);
// "updated", "update_failed", "form_loaded", "form_load_failed", "form_closed",
// "form_show_failed".
const char* consent_kind_name(consent_reply::kind k);
bool consent_kind_from_name(std::string_view name, consent_reply::kind& out);
// A reply's fields as one JSON object, for the debug log:
//   {"type": "ad", "format": "interstitial", "event": "loaded"}
std::string reply_json(const async_event& e);

// What the consent service knows of the player, as it numbers them.
enum consent_status_code : int {
    consent_unknown = 0,
    consent_not_required = 1,
    consent_required = 2,  // a form must be shown before any ad
    consent_obtained = 3,
};
enum consent_type_code : int {
    consent_type_unknown = 0,
    consent_non_personalised = 1,
    consent_personalised = 2,
    consent_declined = 3,
};

class ad_service {
  public:
    using sink = std::function<void(async_event)>;
    virtual ~ad_service() = default;

    // Where replies go; the game posts them to the world for the next frame.
    void set_sink(sink s) { sink_ = std::move(s); }

    // False where the platform has no advertising at all: the game then shows no
    // control that would only ever wait for an advert.
    virtual bool present() const { return true; }

    virtual void initialise() = 0;
    virtual void setup(ad_format f, const std::string& unit_id) = 0;

    // Consent. mode is the service's own request mode.
    virtual void request_consent_update(int mode) = 0;
    virtual consent_status_code consent_status() const = 0;
    virtual consent_type_code consent_type() const = 0;
    virtual void load_consent_form() = 0;
    virtual void show_consent_form() = 0;
    virtual void reset_consent() = 0;
    virtual void use_non_personalised() = 0;

    // The full-screen formats.
    virtual void load(ad_format f) = 0;
    virtual bool is_loaded(ad_format f) const = 0;
    virtual void show(ad_format f) = 0;

    // The banner. size is the service's own size code.
    virtual void banner_create(int size, bool bottom) = 0;
    virtual void banner_remove() = 0;
    virtual void banner_show() = 0;
    virtual void banner_hide() = 0;

    // Once a frame, before the frame runs: replies that are due go to the sink.
    virtual void advance_frame() {}
    // Over everything the game draws (a banner the network puts on screen).
    virtual void draw_overlay(gfx::canvas& c, double gui_w, double gui_h) {}

  protected:
    void reply(async_event e) {
        if (sink_) sink_(e);
    }

  private:
    sink sink_;
};

// Platforms without advertising: nothing loads, nothing shows, nothing answers.
class no_ads final : public ad_service {
  public:
    bool present() const override { return false; }
    void initialise() override {}
    void setup(ad_format, const std::string&) override {}
    void request_consent_update(int) override {}
    consent_status_code consent_status() const override { return consent_unknown; }
    consent_type_code consent_type() const override { return consent_type_unknown; }
    void load_consent_form() override {}
    void show_consent_form() override {}
    void reset_consent() override {}
    void use_non_personalised() override {}
    void load(ad_format) override {}
    bool is_loaded(ad_format) const override { return false; }
    void show(ad_format) override {}
    void banner_create(int, bool) override {}
    void banner_remove() override {}
    void banner_show() override {}
    void banner_hide() override {}
};

}  // namespace rt
