// For the validator's tests: reading the lists of faults its checks return.
#pragma once
#include <string>
#include <vector>

namespace ostrel::validate {

// Whether one of the faults says `what`.
inline bool names(const std::vector<std::string>& faults, const std::string& what) {
    for (const auto& f : faults)
        if (f.find(what) != std::string::npos) return true;
    return false;
}

// The faults one a line, for a failure's message.
inline std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += f + "\n";
    return out;
}

}  // namespace ostrel::validate
