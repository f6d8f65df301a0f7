/*
 * Plays an advertising network in memory. Requests are counted and, while auto_ is set, queue the
 * replies a healthy network would give; with auto_ off, replies other than the one to initialise
 * come through send and send_consent. Both routes pass through deliver, which updates the state,
 * and then reply, which tells the game. advance_frame must run once a frame, since it moves the
 * clock that queued replies wait for.
 */
#include "runtime/services/simulated_ads.hpp"

#include <algorithm>

#include "runtime/core/field_access.hpp"
#include "runtime/gfx/canvas.hpp"

namespace rt {

namespace {
bool has_reward(ad_format f) {
    return f == ad_format::rewarded_video || f == ad_format::rewarded_interstitial;
}
const char* yes(bool b) {
    return b ? "true" : "false";
}
}  // namespace

void simulated_ads::initialise() {
    // Answers whether or not a script has taken over: no script command stands for it.
    later(1, ads_initialised{});
}

void simulated_ads::setup(ad_format f, const std::string& unit_id) {
    at(f).unit_id = unit_id;
}

void simulated_ads::request_consent_update(int) {
    // The counters rise whether or not an answer follows, so state_json shows what the game asked
    // for even under a script.
    ++consent_.update_requests;
    if (auto_) later(1, consent_reply{consent_reply::kind::updated, 1, 0});  // not required
}

void simulated_ads::load_consent_form() {
    ++consent_.form_loads;
    if (auto_) later(form_frames, consent_reply{consent_reply::kind::form_loaded});
}

void simulated_ads::show_consent_form() {
    ++consent_.form_shows;
    // Obtained, personalised: the player said yes.
    if (auto_) later(2 * form_frames, consent_reply{consent_reply::kind::form_closed, 3, 2});
}

void simulated_ads::reset_consent() {
    ++consent_.resets;
    // The request counters are kept, and a consent reply already queued still arrives and sets the
    // status again.
    consent_.status = 0;
    consent_.type = 0;
    consent_.non_personalised = false;
}

void simulated_ads::load(ad_format f) {
    format_state& s = at(f);
    ++s.load_requests;
    // A second load while one is pending is counted but gets no reply of its own: two loads in a
    // row give one loaded reply. deliver clears the flag, so a load after that is answered again.
    if (!auto_ || s.load_pending) return;
    s.load_pending = true;
    later(load_frames, ad_reply{f, ad_reply::kind::loaded});
}

void simulated_ads::show(ad_format f) {
    format_state& s = at(f);
    ++s.show_requests;
    if (!auto_) return;
    if (!s.loaded) {
        later(1, ad_reply{f, ad_reply::kind::show_failed});
        return;
    }
    // Cleared now and not when the shown reply arrives, so a second show in the same frame already
    // finds nothing loaded.
    s.loaded = false;  // one loaded ad shows once
    later(1, ad_reply{f, ad_reply::kind::shown});
    // Reward and closed fall due in the same frame. The reward is queued first, so the game hears
    // of it before the ad closes.
    if (has_reward(f)) later(1 + play_frames, ad_reply{f, ad_reply::kind::reward});
    later(1 + play_frames, ad_reply{f, ad_reply::kind::closed});
}

void simulated_ads::banner_create(int size, bool bottom) {
    banner_.created = true;
    banner_.visible = true;
    ++banner_.creations;
    banner_.size = size;
    banner_.bottom = bottom;
    // The banner is visible at once; the loaded reply follows load_frames later, even if the
    // banner has been removed by then.
    if (auto_) later(load_frames, ad_reply{ad_format::banner, ad_reply::kind::loaded});
}

void simulated_ads::banner_remove() {
    banner_.created = false;
    banner_.visible = false;
}

void simulated_ads::banner_show() {
    // Showing a banner that was never created, or was removed, leaves it hidden.
    banner_.visible = banner_.created;
}

// Answers at once instead of through the queue. The state changes before the sink hears of it, so
// a listener that asks is_loaded gets the new answer.
void simulated_ads::send(ad_format f, ad_reply::kind k) {
    const async_event e = ad_reply{f, k};
    deliver(e);
    reply(e);
}

void simulated_ads::send_consent(consent_reply::kind k, int status, int type) {
    const async_event e = consent_reply{k, status, type};
    deliver(e);
    reply(e);
}

void simulated_ads::deliver(const async_event& e) {
    if (std::get_if<ads_initialised>(&e)) {
        initialised_ = true;
    } else if (const auto* c = std::get_if<consent_reply>(&e)) {
        // Only these two kinds carry a status and type worth keeping. Taking them from the others,
        // such as form_loaded, would overwrite the consent with default values.
        if (c->what == consent_reply::kind::updated ||
            c->what == consent_reply::kind::form_closed) {
            consent_.status = c->status;
            consent_.type = c->type;
        }
    } else if (const auto* a = std::get_if<ad_reply>(&e)) {
        format_state& s = at(a->ad);
        switch (a->what) {
            case ad_reply::kind::loaded:
                s.loaded = true;
                s.load_pending = false;
                break;
            case ad_reply::kind::load_failed:
                s.loaded = false;
                s.load_pending = false;
                break;
            case ad_reply::kind::shown:
                // show has already cleared this for an automatic reply, but a shown sent through
                // send comes without that step.
                s.loaded = false;
                s.showing = true;
                break;
            case ad_reply::kind::show_failed:
            case ad_reply::kind::closed:
                s.showing = false;
                break;
            case ad_reply::kind::reward:
                break;
        }
    }
}

void simulated_ads::advance_frame() {
    // Counts even when nothing is queued, because due frames are measured on this clock.
    ++now_;
    if (queue_.empty()) return;
    // In the order they were asked for; what a reply schedules waits for a later frame.
    due_.clear();
    // Due replies leave the queue before any is delivered: the sink may call load or show, which
    // add to queue_ and would upset a walk over it.
    std::erase_if(queue_, [&](const scheduled& s) {
        if (s.due > now_) return false;
        due_.push_back(s);
        return true;
    });
    for (const scheduled& s : due_) {
        deliver(s.event);
        reply(s.event);
    }
}

void simulated_ads::draw_overlay(gfx::canvas& c, double gui_w, double gui_h) {
    if (!banner_.created || !banner_.visible) return;
    const double h = banner_height(gui_w);
    // The game's colour and alpha are put back afterwards, so the overlay doesn't tint what is
    // drawn next.
    const gfx::color was = c.get_color();
    const double alpha = c.get_alpha();
    c.set_color({72, 72, 80});
    c.set_alpha(1);
    // A bottom banner 50 high on an 800 high interface spans 750 to 800; a top one spans 0 to 50.
    const double top = banner_.bottom ? gui_h - h : 0;
    c.rectangle(0, top, gui_w, top + h, false);
    c.set_color(was);
    c.set_alpha(alpha);
}

std::string simulated_ads::state_json() const {
    std::string out = std::string("{\"backend\": \"simulated\", \"auto\": ") + yes(auto_) +
                      ", \"initialised\": " + yes(initialised_) + ", \"formats\": {";
    // Slot i is labelled with all_ad_formats[i], so formats_ and that list must share one order.
    for (size_t i = 0; i < formats_.size(); ++i) {
        const format_state& s = formats_[i];
        out += std::string(i ? ", " : "") + json_quote(ad_format_name(all_ad_formats[i])) +
               ": {\"unit\": " + json_quote(s.unit_id) +
               ", \"load_requests\": " + std::to_string(s.load_requests) +
               ", \"show_requests\": " + std::to_string(s.show_requests) +
               ", \"loaded\": " + yes(s.loaded) + ", \"showing\": " + yes(s.showing) + "}";
    }
    out += std::string("}, \"banner\": {\"created\": ") + yes(banner_.created) +
           ", \"visible\": " + yes(banner_.visible) +
           ", \"creations\": " + std::to_string(banner_.creations) +
           ", \"size\": " + std::to_string(banner_.size) + ", \"bottom\": " + yes(banner_.bottom) +
           "}, \"consent\": {\"status\": " + std::to_string(consent_.status) +
           ", \"type\": " + std::to_string(consent_.type) +
           ", \"update_requests\": " + std::to_string(consent_.update_requests) +
           ", \"form_loads\": " + std::to_string(consent_.form_loads) +
           ", \"form_shows\": " + std::to_string(consent_.form_shows) +
           ", \"resets\": " + std::to_string(consent_.resets) +
           ", \"non_personalised\": " + yes(consent_.non_personalised) + "}}";
    return out;
}

}  // namespace rt
