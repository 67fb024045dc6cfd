/*
 * Holds the message bus parts that need no template arguments: the handler count, 0 for an unknown
 * or emptied command, and the throwing of signature errors.
 */
#include "core/Messager.h"

#include <fmt/format.h>

namespace game {

size_t Messager::Count(MessageCmd cmd) {
    auto it = MessageDict().find(cmd);
    return it == MessageDict().end() || !it->second.chain ? 0 : it->second.chain->Size();
}

void Messager::Mismatch(MessageCmd cmd, const char* operation) {
    throw MessageSignatureError(fmt::format("[Messager] {0}: argument types differ from the handlers of command {1}",
                                            operation, static_cast<int>(cmd)));
}

}  // namespace game
