#include "validate/scenery_lumping_check.h"

#include <algorithm>
#include <map>

#include "interp/scenery.h"

namespace ostrel::validate {
namespace {

std::string last_word(const std::string& noun) {
    const size_t blank = noun.rfind(' ');
    return blank == std::string::npos ? noun : noun.substr(blank + 1);
}

// The words of a noun, in order.
std::vector<std::string> words_of(const std::string& noun) {
    std::vector<std::string> out;
    for (size_t s = 0, e; s <= noun.size(); s = e + 1) {
        e = noun.find(' ', s);
        if (e == std::string::npos) e = noun.size();
        if (e > s) out.push_back(noun.substr(s, e - s));
    }
    return out;
}

// The room's scenery as the game's own table, so that the check asks what the game asks.
struct Table {
    std::vector<std::string> nouns, verbs;
    std::vector<SceneryThing> things;
    std::vector<SceneryAlso> also;
    Table(int room, const std::vector<worldgen::SceneryEntry>& entries) {
        auto bar = [](const std::vector<std::string>& ws) {
            std::string out;
            for (const std::string& w : ws) out += (out.empty() ? "" : "|") + w;
            return out;
        };
        size_t also_count = 0;
        for (const auto& e : entries) {
            nouns.push_back(bar(e.nouns));
            also_count += e.also.size();
        }
        verbs.reserve(also_count);  // the views below point into these strings
        for (const auto& e : entries) {
            const auto first = static_cast<uint32_t>(also.size());
            for (const auto& a : e.also) {
                verbs.push_back(bar(a.verbs));
                also.push_back({verbs.back(), a.text});
            }
            things.push_back({room, nouns[things.size()], e.text, first, static_cast<uint32_t>(e.also.size())});
        }
    }
    // The entry that answers "examine NOUN", or -1.
    int answering(int room, std::string_view plain, const std::string& noun) const {
        std::vector<std::string> phrase = words_of(noun);
        phrase.insert(phrase.begin(), "examine");
        const std::string_view reply = scenery_reply({things, also}, room, plain, phrase);
        for (size_t i = 0; i < things.size(); ++i)
            if (!reply.empty() && reply.data() == things[i].text.data()) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace

void check_scenery_lumping(const ProseWorld& w, Findings& out, const std::vector<std::pair<int, int>>& held_to) {
    for (const worldgen::RoomSource& r : w.sources) {
        if (r.scenery_only() || r.scenery.empty()) continue;
        const bool strict = std::any_of(held_to.begin(), held_to.end(),
                                        [&](const auto& range) { return r.n >= range.first && r.n <= range.second; });
        std::string plain;
        for (char c : r.text)
            if (c != '{' && c != '}') plain += c;
        const Table table(r.n, r.scenery);
        // The things each entry answers for, in the order the text marks them.
        std::map<int, std::vector<std::string>> by_entry;
        for (const std::string& noun : worldgen::braced_nouns(r.text)) {
            const int e = table.answering(r.n, plain, noun);
            if (e < 0) continue;  // the scenery check reports a thing that gets no reply
            auto& seen = by_entry[e];
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const std::string& s) {
                return s == noun || same_noun(last_word(s), last_word(noun));
            });
            if (!known) seen.push_back(noun);
        }
        for (const auto& [e, marked] : by_entry) {
            if (marked.size() < 2) continue;
            std::string list;
            for (const std::string& m : marked) list += (list.empty() ? "" : ", ") + ("{" + m + "}");
            out.add(strict, "room " + std::to_string(r.n) + ": " + list + " all get the reply of the scenery entry \"" +
                                r.scenery[static_cast<size_t>(e)].nouns.front() +
                                "\"; give each thing the text marks an entry of its own");
        }
    }
}

}  // namespace ostrel::validate
