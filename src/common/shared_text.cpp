/*
 * Streams a shared text through its view, without building a string.
 */
#include "common/shared_text.h"

#include <ostream>

namespace ostrel {

std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.view(); }

}  // namespace ostrel
