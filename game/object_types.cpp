/*
 * Makes the game's object types known to the world, so that room files can name them. The game's
 * constructor runs it after the context is set and before check_rooms, which stops start-up on a
 * room naming an unknown object. Plain types go straight to register_type, types with a fixed pool
 * take a helper that also makes the pool, and the slope's kinds go through a call of their own.
 * The controller itself is created later, in game::start.
 */
#include "game/object_types.hpp"

#include "game/control/objCamera.hpp"
#include "game/control/objControl.hpp"
#include "game/rider/objGhost.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/objSnowMark.hpp"
#include "game/rider/obj_shadows.hpp"
#include "game/rooms/objStart.hpp"
#include "game/rooms/transitions.hpp"
#include "game/services/Obj_AdMob.hpp"
#include "game/services/Obj_LocalNotifications.hpp"
#include "game/services/ad_buttons.hpp"
#include "game/services/game_service_objects.hpp"
#include "game/settings/objSettingRow.hpp"
#include "game/settings/objSettingsScreen.hpp"
#include "game/shop/objButtonBuy.hpp"
#include "game/shop/objButtonNextPrevious.hpp"
#include "game/shop/objMoney.hpp"
#include "game/shop/objShopPlayer.hpp"
#include "game/shop/shop_tabs.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/slope/objEffect.hpp"
#include "game/slope/objShake.hpp"
#include "game/slope/slope_kinds.hpp"
#include "game/ui/ObjButton.hpp"
#include "game/ui/Obj_AdMob_Banner.hpp"
#include "game/ui/daily_button.hpp"
#include "game/ui/level_end_buttons.hpp"
#include "game/ui/menu_buttons.hpp"
#include "game/ui/obTitle.hpp"
#include "game/ui/objButtonShop.hpp"
#include "game/ui/objLevelEnd.hpp"
#include "game/ui/pause_overlay.hpp"
#include "game/ui/rating_buttons.hpp"
#include "game/ui/trophy_screens.hpp"
#include "game/ui/wheel_button.hpp"
#include "game/wheel/objWheel.hpp"
#include "game/wheel/objWheelPrize.hpp"
#include "game/wheel/wheel_buttons.hpp"

namespace snow {

namespace {
// A type with a fixed pool: the pool is made now, so that the first of the kind made in a
// run allocates no more than the next one does.
template <class T>
void register_pooled(rt::world& w) {
    w.register_type(T::type());
    // The result is dropped on purpose: the call is made for its effect of building the pool.
    // Without it the type would still be registered, but the first instance in a run would pay for
    // the allocation.
    T::instance_pool();
}
}  // namespace

void register_object_types(rt::world& w) {
    w.register_type(objControl::type());
    w.register_type(objStart::type());
    // The context's rider_type points at this same type object, and rider() looks up instance 0 of
    // it in the world.
    w.register_type(objPlayer::type());
    register_pooled<objSnowMark>(w);
    w.register_type(obj_shadows::type());
    w.register_type(ParElement::type());
    // A revive clears this type and objParObstacleNoShadow in two separate passes, so an obstacle
    // belonging to neither would need a pass of its own in revive_run.
    w.register_type(objParObstacle::type());
    w.register_type(ParElementNoShadow::type());
    w.register_type(objParObstacleNoShadow::type());
    // Slope objects such as objCoin have no line in this list; the spawner's kinds are handed over
    // together here.
    register_slope_kinds(w);
    w.register_type(ObjButton::type());
    w.register_type(objButtonPlay::type());
    w.register_type(objButtonBack::type());
    w.register_type(menu_slide_button::type());
    w.register_type(objButtonShop::type());
    w.register_type(trophy_display::type());
    w.register_type(objTrophies::type());
    w.register_type(objTrophyPage::type());
    w.register_type(objRecords::type());
    w.register_type(objButtonAchievements::type());
    w.register_type(objButtonLeaderboards::type());
    w.register_type(objButtonSettings::type());
    w.register_type(objSettingsScreen::type());
    w.register_type(objSettingRow::type());
    w.register_type(objButtonDaily::type());
    w.register_type(objGhost::type());
    w.register_type(objRateButton::type());
    w.register_type(objRateThanks::type());
    w.register_type(Obj_MobileReview::type());
    w.register_type(objLevelEnd::type());
    w.register_type(level_end_button::type());
    w.register_type(objButtonRevive::type());
    w.register_type(objButtonRestart::type());
    w.register_type(objButton2x::type());
    w.register_type(objButtonHome::type());
    w.register_type(objButtonShopLevelEnd::type());
    w.register_type(objButtonPause::type());
    w.register_type(pause_overlay_button::type());
    w.register_type(objPausePlay::type());
    w.register_type(objPauseHome::type());
    w.register_type(pause_switch::type());
    w.register_type(objPauseMusic::type());
    w.register_type(objPauseSfx::type());
    // Registered whether or not an ad network is present: nothing in this function tests
    // ad_network() or the platform, so the names a room file may use are the same everywhere.
    w.register_type(Obj_AdMob::type());
    w.register_type(Obj_AdMob_Banner::type());
    w.register_type(Obj_AdMob_Rewarded::type());
    w.register_type(Obj_AdMob_Consent_Reset::type());
    w.register_type(obTitle::type());
    w.register_type(Obj_GooglePlayServices::type());
    w.register_type(Obj_GameCenter::type());
    w.register_type(Obj_LocalNotifications::type());
    w.register_type(objCamera::type());
    w.register_type(objTransition::type());
    w.register_type(obj_fadein::type());
    // These three, like objSnowMark above, need the pooled helper; a plain register_type call
    // would compile and run but leave the pool unmade at start-up.
    register_pooled<objShake>(w);
    register_pooled<objEffect>(w);
    register_pooled<oBonusText>(w);
    w.register_type(objMoney::type());
    w.register_type(shop_display::type());
    w.register_type(objShopBase::type());
    w.register_type(objShopPlayer::type());
    w.register_type(shop_tab::type());
    w.register_type(objButtonCharacter::type());
    w.register_type(objButtonBody::type());
    w.register_type(objButtonPants::type());
    w.register_type(objButtonGloves::type());
    w.register_type(objButtonHead::type());
    w.register_type(objButtonBoots::type());
    w.register_type(objButtonBoard::type());
    w.register_type(objButtonNextPrevious::type());
    w.register_type(objButtonBuy::type());
    // If this line were gone while a room still named objWheel, check_rooms would return false and
    // load_or_throw would raise its message as a std::runtime_error from the game's constructor.
    w.register_type(objWheel::type());
    w.register_type(objWheelPrize::type());
    w.register_type(objWheelButton::type());
    w.register_type(objWheelSpin::type());
}

}  // namespace snow
