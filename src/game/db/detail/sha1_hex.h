// SHA-1 of a byte string as 40 lowercase hexadecimal digits. Private to the database layer
// (detail/ holds what db/ uses inside and shows no other room).
#pragma once

#include <string>
#include <string_view>

namespace pp {
std::string Sha1Hex(std::string_view bytes);
}
