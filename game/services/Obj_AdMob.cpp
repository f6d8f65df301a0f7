/*
 * Runs advertising as a chain of replies. on_create starts the service and sets up the units;
 * on_async then passes each consent reply to on_consent and each ad reply to on_ad. The flow loads
 * ads once consent is settled or could not be asked for, and in the second case asks for
 * non-personalised ones. A failed load sets an alarm, and on_alarm asks again. bind_show records
 * in owed_ what a rewarded show is for; the reward reply empties owed_ and goes through pay to a
 * revive or to coins.
 */
#include "game/services/Obj_AdMob.hpp"

#include <array>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/game_context.hpp"
#include "game/rooms/transitions.hpp"
#include "game/run_control.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_wallet.hpp"
#include "game/services/ad_units.hpp"

namespace snow {

namespace keys = save_keys;
using rt::ad_format;
using ad_kind = rt::ad_reply::kind;
using consent_kind = rt::consent_reply::kind;

namespace {

constexpr std::array<const char*, 4> statuses{"UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED"};
constexpr std::array<const char*, 4> types{"UNKNOWN", "NON_PERSONALIZED", "PERSONALIZED",
                                           "DECLINED"};

// The result doubles as a filter: -1 makes on_ad drop the reply before it can be used as an index
// into alarm.
int retry_alarm(ad_format f) {
    switch (f) {
        case ad_format::interstitial:
            return Obj_AdMob::alarm_interstitial;
        case ad_format::rewarded_video:
            return Obj_AdMob::alarm_rewarded_video;
        case ad_format::rewarded_interstitial:
            return Obj_AdMob::alarm_rewarded_interstitial;
        default:
            return -1;  // the banner retries nothing
    }
}

}  // namespace

// Numbers outside 0 to 3 fall back to the first entry, so the index stays inside the table: 2
// gives "REQUIRED", while -1 and 7 give "UNKNOWN".
const char* Obj_AdMob::status_name(int s) {
    return s >= 0 && s < 4 ? statuses[static_cast<size_t>(s)] : statuses[0];
}

const char* Obj_AdMob::type_name(int t) {
    return t >= 0 && t < 4 ? types[static_cast<size_t>(t)] : types[0];
}

void Obj_AdMob::on_create() {
    if (w().os != rt::os_type::android && w().os != rt::os_type::ios) {
        destroy();
        // Must leave here: for_os returns null for other systems, and its result is dereferenced
        // below.
        return;
    }
    status = "UNKNOWN";
    consent_type = "UNKNOWN";
    const ad_units::platform_units& units = *ctx().units.for_os(w().os);
    rt::ad_service& ads = *ctx().ads;
    // No load is asked for here: the consent request waits for the ads_initialised reply, and the
    // loads wait for the consent replies.
    ads.initialise();
    for (ad_format f : {ad_format::banner, ad_format::interstitial, ad_format::rewarded_video,
                        ad_format::rewarded_interstitial})
        ads.setup(f, units.of(f));
}

void Obj_AdMob::loadAllAds() {
    rt::ad_service& ads = *ctx().ads;
    ads.load(ad_format::interstitial);
    ads.load(ad_format::rewarded_video);
    ads.load(ad_format::rewarded_interstitial);
}

void Obj_AdMob::updateConsentStrings() {
    status = status_name(ctx().ads->consent_status());
    consent_type = type_name(ctx().ads->consent_type());
}

void Obj_AdMob::showDebugInfo() {
    // Asks the service itself, not consent_type, so on_consent may call this before
    // updateConsentStrings. A declined consent (3) is not logged.
    const int t = ctx().ads->consent_type();
    if (t < 0 || t > 2) return;
    static constexpr std::array<const char*, 3> names{"UNKNOWN", "NON_PERSONALIZED",
                                                      "PERSONALIZED"};
    w().log.write(std::string("GoogleMobilesAds ConsentType: ") + names[static_cast<size_t>(t)]);
}

// The choice is made before the loads, so that the requests go out under it.
void Obj_AdMob::no_personal_ads_then_load() {
    ctx().ads->use_non_personalised();
    loadAllAds();
}

void Obj_AdMob::on_async(const rt::async_event& e) {
    const std::string reply = rt::reply_json(e);
    if (reply.empty()) return;  // not the advertising service's
    w().log.write("AdMob: " + reply);
    if (std::get_if<rt::ads_initialised>(&e)) {
        ctx().ads->request_consent_update(consent_request_mode);
    } else if (const auto* c = std::get_if<rt::consent_reply>(&e)) {
        on_consent(*c);
    } else if (const auto* a = std::get_if<rt::ad_reply>(&e)) {
        on_ad(*a);
    }
}

void Obj_AdMob::on_consent(const rt::consent_reply& r) {
    switch (r.what) {
        case consent_kind::updated:
            updateConsentStrings();
            // Each status other than required, an unknown one included, goes straight to loading.
            if (ctx().ads->consent_status() == rt::consent_required)
                ctx().ads->load_consent_form();  // required: ask before any ad
            else
                loadAllAds();
            break;
        case consent_kind::update_failed:
            updateConsentStrings();
            no_personal_ads_then_load();
            break;
        // Still no ads at this point: they are loaded when the form closes or fails to show.
        case consent_kind::form_loaded:
            ctx().ads->show_consent_form();
            break;
        case consent_kind::form_closed:
            showDebugInfo();
            updateConsentStrings();
            loadAllAds();
            break;
        case consent_kind::form_load_failed:
        case consent_kind::form_show_failed:
            no_personal_ads_then_load();
            break;
    }
}

void Obj_AdMob::on_ad(const rt::ad_reply& r) {
    const int retry = retry_alarm(r.ad);
    if (retry < 0) return;  // banner replies need nothing
    switch (r.what) {
        case ad_kind::load_failed:
            // Replies come before this frame's count-downs, which take one off at once: the
            // request goes out retry_frames frames after this one. A second failure starts
            // the count again.
            alarm[static_cast<size_t>(retry)] = retry_frames + 1;
            break;
        case ad_kind::show_failed:
            // The format must match: an interstitial that fails to show leaves the reward of a
            // rewarded video owed.
            if (owed_ && owed_->format == r.ad) owed_.reset();  // no reward will come
            ctx().ads->load(r.ad);
            break;
        // owed_ is left alone, so a reward reply that comes after the closing is still paid.
        case ad_kind::closed:
            ctx().ads->load(r.ad);
            break;
        case ad_kind::reward:
            // Only a show bound to this format pays, and only once.
            if (owed_ && owed_->format == r.ad) {
                // Copied out first because reset destroys the original, and emptied before paying
                // so that a repeated reply finds nothing owed.
                const bound_show paid = *owed_;
                owed_.reset();
                pay(paid.pays, paid.run_coins);
            } else {
                w().log.write("AdMob: a reward no show is owed, not paid");
            }
            break;
        case ad_kind::loaded:
        case ad_kind::shown:
            break;
    }
}

void Obj_AdMob::on_alarm(int k) {
    const ad_format f = k == alarm_interstitial     ? ad_format::interstitial
                        : k == alarm_rewarded_video ? ad_format::rewarded_video
                                                    : ad_format::rewarded_interstitial;
    // The last branch above also takes in alarms past the third; they are turned away here before
    // f is used.
    if (k > alarm_rewarded_interstitial) return;
    // An ad that another request brought in during the wait is kept.
    if (!ctx().ads->is_loaded(f)) ctx().ads->load(f);
}

// There is one slot for all formats, so a new show drops a reward still unpaid. run_coins is a
// copy: later changes to the run's count do not alter the prize.
void Obj_AdMob::bind_show(rt::ad_format f, ad_reward pays, std::int64_t run_coins) {
    owed_ = bound_show{f, pays, run_coins};
}

// run_coins counts for run_coins_again alone: with 37 passed in, that case adds 37 to the wallet,
// and coins adds 50 regardless.
void Obj_AdMob::pay(ad_reward pays, std::int64_t run_coins) {
    switch (pays) {
        case ad_reward::revive:
            revive_reward();
            break;
        case ad_reward::run_coins_again:
            coins_reward(run_coins);
            break;
        case ad_reward::coins:
            coins_reward(coins_per_video);
            break;
    }
}

// Only the run that ended can go on: after Home or Restart there is nothing to revive.
void Obj_AdMob::revive_reward() {
    // Placed before the test, so the timer restarts even when the revive is refused.
    reset_interstitial_timer();
    if (w().current_room() != assets().rm_mountain || !global().game_over) {
        w().log.write("AdMob: the run this revive was for is gone");
        return;
    }
    start_revive(w());
    scr_play_sfx_loud(*this, ctx().sounds.sndRevive);
    // read_achievement_progress reads this flag for the revive achievement; a refused revive
    // returned above and does not set it.
    gamedata_batch(ctx().save).write(keys::revive, 1);
}

// Saved with the reward.
void Obj_AdMob::coins_reward(std::int64_t coins) {
    // Has to come before save_wallet, which writes the total as it stands at that moment.
    global().total_coins += coins;
    reset_interstitial_timer();
    scr_play_sfx(*this, ctx().sounds.sndReward, 1);
    save_wallet(ctx());
}

void Obj_AdMob::reset_interstitial_timer() {
    // Without a run_control there is no timer to restart, and the reward goes on.
    if (run_control* control = ctx().control) control->restart_interstitial_timer();
}

}  // namespace snow
