/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result as hex text, raising
 * std::runtime_error if OpenSSL reports failure.
 */
#include "game/db/detail/sha1_hex.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace pp {

std::string Sha1Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 digest failed");
    static const char* hex = "0123456789abcdef";
    std::string out(len * 2, '0');
    for (unsigned int i = 0; i < len; ++i) {
        // The high four bits come first: 0xa3 becomes 'a', then '3'.
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 15];
    }
    return out;
}

}  // namespace pp
