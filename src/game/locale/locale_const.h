// Text ids named in code.
#pragma once

namespace pp {

struct LocaleConst {
    static constexpr const char* AIM_TIME = "ids_aim_time";
};

}  // namespace pp
