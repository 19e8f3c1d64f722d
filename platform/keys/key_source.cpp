#include "platform/keys/key_source.h"

#include <ostream>

namespace ondrila {

void PrintTo(const KeyGrabs& grabs, std::ostream* os)
{
    const auto list = [os](const std::vector<quint16>& keys) {
        *os << '{';
        for (std::size_t i = 0; i < keys.size(); ++i)
            *os << (i ? ", " : "") << keys[i];
        *os << '}';
    };
    *os << "triggers ";
    list(grabs.triggers);
    *os << ", keys ";
    list(grabs.keys);
    if (grabs.everyKey)
        *os << ", every key";
}

} // namespace ondrila
