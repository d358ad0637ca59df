// SHA-1 of a byte string as 40 lowercase hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace pp {
std::string Sha1Hex(std::string_view bytes);
}
