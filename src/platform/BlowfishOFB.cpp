#include "platform/BlowfishOFB.h"

#include <nettle/blowfish.h>

namespace BlowfishOFB {

std::optional<QByteArray> Apply(const QByteArray& key, const QByteArray& bytes)
{
    if (key.isEmpty() || key.size() > BLOWFISH_MAX_KEY_SIZE)
        return std::nullopt;
    blowfish_ctx context{};
    // Keys shorter than nettle's minimum are still Blowfish keys: the
    // schedule repeats the key's bytes whatever its length.
    blowfish_set_key(&context, static_cast<size_t>(key.size()), reinterpret_cast<const uint8_t*>(key.constData()));
    uint8_t block[BLOWFISH_BLOCK_SIZE] = {};
    QByteArray out = bytes;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype at = i % BLOWFISH_BLOCK_SIZE;
        if (at == 0)
            blowfish_encrypt(&context, BLOWFISH_BLOCK_SIZE, block, block);
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ block[at]);
    }
    return out;
}

} // namespace BlowfishOFB
