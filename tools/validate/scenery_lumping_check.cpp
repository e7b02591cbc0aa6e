/*
 * Finds pairs of nouns marked in one room's text that the same scenery entry answers. The entries
 * are first gathered by room number over all sources, since a source may hold scenery without a
 * text. Each text's marked nouns are then matched to entries, and two nouns with the same entry
 * make a fault. Strict rooms give one error a pair; the others are only counted, for a single
 * warning at the end. The maps hold pointers into w.sources, which must not change during the
 * call.
 */
#include "validate/scenery_lumping_check.h"

#include <map>

#include "interp/scenery.h"
#include "worldgen/scenery_source.h"

namespace ostrel::validate {
namespace {

std::string last_word(const std::string& noun) {
    const size_t blank = noun.rfind(' ');
    return blank == std::string::npos ? noun : noun.substr(blank + 1);
}

// The nouns name one thing: the same word, its plural, or a word of several ("oak door")
// whose last word is the other ("door").
bool one_thing(const std::string& a, const std::string& b) {
    if (same_noun(a, b)) return true;
    const bool single = a.find(' ') == std::string::npos || b.find(' ') == std::string::npos;
    // One side must be a single word: "oak door" and "door" are one thing, but "oak door" and "red
    // door" stay two although both end in "door".
    return single && same_noun(last_word(a), last_word(b));
}


}  // namespace

void check_scenery_lumping(const ProseWorld& w, Findings& out) {
    std::map<int, std::vector<const worldgen::SceneryEntry*>> entries;
    std::map<int, const worldgen::RoomSource*> texts;
    for (const auto& r : w.sources) {
        for (const auto& e : r.scenery) entries[r.n].push_back(&e);
        if (!r.scenery_only()) texts[r.n] = &r;
    }
    std::map<int, int> unread;  // room: faults, in regions not yet written
    for (const auto& [room, source] : texts) {
        const auto& mine = entries[room];
        // Each marked noun, once, with the entry that answers it (the first whose noun it is).
        std::vector<std::pair<std::string, const worldgen::SceneryEntry*>> marked;
        for (const std::string& noun : worldgen::braced_nouns(source->text)) {
            bool seen = false;
            // A noun that repeats one already kept is dropped here, so {beam} and {beams} never
            // form a pair with each other.
            for (const auto& [m, e] : marked) seen = seen || one_thing(m, noun);
            if (seen) continue;
            const worldgen::SceneryEntry* answer = nullptr;
            for (const auto* e : mine)
                for (const std::string& n : e->nouns)
                    if (!answer && one_thing(n, noun)) answer = e;
            if (answer) marked.emplace_back(noun, answer);
        }
        for (size_t i = 0; i < marked.size(); ++i)
            for (size_t j = i + 1; j < marked.size(); ++j) {
                // Compares addresses, so two entries with the same wording still count as two
                // answers.
                if (marked[i].second != marked[j].second) continue;
                if (!w.strict(room)) {
                    ++unread[room];
                    continue;
                }
                out.errors.push_back("room " + std::to_string(room) + ": \"{" + marked[i].first + "}\" and \"{" +
                                     marked[j].first + "}\" get one reply (the entry \"" +
                                     marked[i].second->nouns.front() +
                                     "\"); a thing the text names apart answers for itself");
            }
    }
    if (unread.empty()) return;
    int faults = 0;
    std::string first;
    for (const auto& [room, n] : unread) {
        faults += n;
        // Stops adding room numbers once the list has reached 60 characters; `faults` goes on
        // counting the rooms left out.
        if (first.size() < 60) first += (first.empty() ? "" : ", ") + std::to_string(room);
    }
    out.warnings.push_back(std::to_string(unread.size()) + " rooms of regions not yet written give one reply for two things "
                           "their text marks apart (" + std::to_string(faults) + " pairs; rooms " + first + ", ...)");
}

}  // namespace ostrel::validate
