// The store's review prompt, for the rating buttons: open it; its reply (a review_reply
// with a success flag) reaches every instance between frames.
#pragma once

#include "runtime/core/async_event.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// Does nothing on a platform without the prompt.
void open_review_prompt(rt::world& w);
// "ASYNC SOCIAL EVENT: " and the reply's fields as JSON, to the debug log; false (and
// nothing written) for a reply that is not of the social and service kind.
bool log_social_event(rt::world& w, const rt::async_event& e);

}  // namespace snow
