// The buttons that open the store's review prompt.
//
// objRateButton thanks the player with 100 coins once the prompt has been shown, and
// is never shown again: on Android 60 frames after the prompt reports success, on iOS
// 60 frames after the press whatever the player did there (the prompt gives no word of
// it), a success reply meanwhile starting the 60 frames again. The coins and the
// "review" flag reach the save file together, at once. Only a prompt it opened itself
// counts: a reply to another button's prompt passes it by. The thank-you belongs to the
// prompt, not to the screen: objRateThanks, made when the star opens the prompt, lives
// across rooms and pays it wherever the player is when it falls due.
//
// Obj_MobileReview opens the prompt on a press and only logs what it answers.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

class objRateButton : public ObjButton {
    RT_OBJECT(objRateButton, ObjButton)
    RT_FIELDS(clicked, asked)
  public:
    bool clicked = false;  // the prompt reported success
    bool asked = false;    // this button opened the prompt

    static constexpr int alarm_thanks = 0;
    static constexpr int thanks_after = 60;
    static constexpr long long reward = 100;
    static constexpr double drop = 200;  // the entrance starts this far above the room's start
    static constexpr const char* thanks_text =
        "Thanks a lot for your review, it really helps us :D";

    void on_create() override;
    void on_begin_step() override { pin_to_left_edge(); }  // before the pointer meets it
    void on_step() override { pin_to_left_edge(); }
    void on_async(const rt::async_event& e) override;
    void action() override;

  protected:
    void shape_entrance() override { y0 -= drop; }
};

// The thank-you owed for a prompt the star opened: hears the prompt's reply, counts the
// 60 frames down, then pays, saves, says thanks, and takes the star away if it shows.
class objRateThanks : public GameObject {
    RT_OBJECT(objRateThanks, GameObject)
  public:
    objRateThanks() { persistent = true; }
    // The star opened the prompt (again).
    void prompt_opened();
    void on_alarm(int k) override;
    void on_async(const rt::async_event& e) override;

  private:
    void thank();
};

class Obj_MobileReview : public GameObject {
    RT_OBJECT(Obj_MobileReview, GameObject)
  public:
    static constexpr const char* label = "Review";

    void on_create() override;
    void on_pointer_pressed() override;
    void on_async(const rt::async_event& e) override;
    void on_draw(rt::gfx::canvas& c) override;
};

}  // namespace snow
