#include "game/ui/obTitle.hpp"

#include "game/ui/daily_check.hpp"

namespace snow {

void obTitle::on_create() {
    title_daily_check(w());
}

}  // namespace snow
