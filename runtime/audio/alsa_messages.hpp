// ALSA writes its complaints straight to stderr: on a machine without a sound card, eight
// lines of them before SDL reports the one failure the player is told about anyway.
// While one of these lives, ALSA's messages from this thread go to the debug log instead;
// afterwards ALSA reports as it always does. Nothing happens where ALSA is not installed
// or the system is not Linux.
#pragma once

#include "runtime/core/log.hpp"

namespace rt {

class alsa_messages_to_log {
  public:
    explicit alsa_messages_to_log(debug_log& log);
    ~alsa_messages_to_log();
    alsa_messages_to_log(const alsa_messages_to_log&) = delete;
    alsa_messages_to_log& operator=(const alsa_messages_to_log&) = delete;

  private:
    void* library_ = nullptr;
    debug_log* previous_ = nullptr;
};

}  // namespace rt
