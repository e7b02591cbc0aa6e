#include "interp/scenery.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/lower_case.h"
#include "game/game.h"
#include "interp/parser.h"
#include "world/objects.h"
#include "world/presentation.h"

namespace ostrel {
namespace {

// Splits at `sep`, dropping empty pieces.
std::vector<std::string_view> split_list(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(sep, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The singulars a word could be the plural of (the word itself among them).
std::vector<std::string> plural_stems(std::string_view w) {
    std::vector<std::string> out{std::string(w)};
    auto ends = [&](std::string_view tail) { return w.size() > tail.size() && w.ends_with(tail); };
    auto stem = [&](size_t cut) { return std::string(w.substr(0, w.size() - cut)); };
    if (ends("ies")) out.push_back(stem(3) + "y");
    if (ends("ves")) {
        out.push_back(stem(3) + "f");
        out.push_back(stem(3) + "fe");
    }
    if (ends("es")) out.push_back(stem(2));
    if (ends("s") && !ends("ss")) out.push_back(stem(1));
    if (ends("men")) out.push_back(stem(3) + "man");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> irregular = {{
        {"feet", "foot"}, {"teeth", "tooth"}, {"geese", "goose"}, {"mice", "mouse"}, {"children", "child"},
        {"people", "person"}, {"oxen", "ox"}, {"dice", "die"}, {"lice", "louse"}}};
    for (const auto& [plural, single] : irregular)
        if (w == plural) out.emplace_back(single);
    return out;
}

constexpr std::array<std::string_view, 6> kLookingVerbs = {"examine", "exa", "x", "look", "l", "search"};

// The words of a room's text, lower-cased and without their punctuation.
std::vector<std::string> room_text_words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) out.push_back(lower_word(word));
        word.clear();
    };
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 128 || c == '-')
            word += c;
        else
            flush();
    }
    flush();
    return out;
}

// The words after the verb name this thing: its noun last (a noun of several words as
// written), before it only filler, words of the room's text or words of the thing's nouns.
bool phrase_names_thing(std::span<const std::string_view> rest, const SceneryThing& thing,
                 const std::vector<std::string>& room_words) {
    while (rest.size() > 1 && is_filler_word(rest.front())) rest = rest.subspan(1);
    if (rest.empty()) return false;
    const std::vector<std::string_view> nouns = split_list(thing.nouns, '|');
    for (std::string_view noun : nouns) {
        const std::vector<std::string_view> nw = split_list(noun, ' ');
        if (nw.empty() || nw.size() > rest.size()) continue;
        const size_t lead = rest.size() - nw.size();
        bool ok = same_noun(rest.back(), nw.back());
        for (size_t i = 0; ok && i + 1 < nw.size(); ++i) ok = rest[lead + i] == nw[i];
        for (size_t i = 0; ok && i < lead; ++i) {
            const std::string_view w = rest[i];
            bool known = is_filler_word(w) || std::find(room_words.begin(), room_words.end(), w) != room_words.end();
            for (std::string_view other : nouns)
                for (std::string_view ow : split_list(other, ' ')) known = known || ow == w;
            ok = known;
        }
        if (ok) return true;
    }
    return false;
}

// The phrase starts with the verb's words: the rest of it, or nothing.
std::optional<std::span<const std::string_view>> words_after_verb(std::span<const std::string_view> phrase,
                                                            std::string_view verb) {
    const std::vector<std::string_view> vw = split_list(verb, ' ');
    if (vw.empty() || vw.size() >= phrase.size()) return std::nullopt;
    for (size_t i = 0; i < vw.size(); ++i)
        if (phrase[i] != vw[i]) return std::nullopt;
    return phrase.subspan(vw.size());
}

// A word the room's text uses that no scenery entry answers (a place word such as "edge"
// or "end", or a thing a writer left unmarked): the sentence of the text that names it,
// rather than the parser's refusal, so that what the player read never goes unrecognised.
std::string unmarked_sentence(std::string_view room_text, std::span<const std::string_view> phrase) {
    if (phrase.size() < 2) return {};
    bool looking = false;
    for (std::string_view verb : kLookingVerbs) looking = looking || phrase.front() == verb;
    if (!looking) return {};
    std::span<const std::string_view> rest = phrase.subspan(1);
    while (rest.size() > 1 && is_filler_word(rest.front())) rest = rest.subspan(1);
    const std::string_view word = rest.back();
    if (word.size() < 3 || is_filler_word(word)) return {};
    static constexpr std::array<std::string_view, 10> kDirections = {
        "north", "south", "east", "west", "up", "down", "northeast", "northwest", "southeast", "southwest"};
    if (std::find(kDirections.begin(), kDirections.end(), word) != kDirections.end()) return {};
    // One line of prose: the stored text is laid out in screen lines with padding.
    std::string prose;
    for (char c : room_text)
        if (c != ' ' || (!prose.empty() && prose.back() != ' ')) prose += c;
    for (size_t start = 0; start < prose.size();) {
        size_t end = prose.find_first_of(".!?", start);
        end = end == std::string::npos ? prose.size() : end + 1;
        const std::string sentence = prose.substr(start, end - start);
        for (const std::string& w : room_text_words(sentence))
            if (same_noun(w, word)) {
                std::string out = sentence;
                while (!out.empty() && out.front() == ' ') out.erase(0, 1);
                return out;
            }
        start = end;
    }
    return {};
}

}  // namespace

bool same_noun(std::string_view a, std::string_view b) {
    if (a == b) return true;
    for (const std::string& s : plural_stems(a))
        if (s == b) return true;
    for (const std::string& s : plural_stems(b))
        if (s == a) return true;
    return false;
}

bool is_filler_word(std::string_view word) {
    static constexpr std::array<std::string_view, 37> kFiller = {
        "a",      "an",   "the",   "at",     "on",    "onto",  "in",    "into",   "inside", "from",
        "to",     "under", "beneath", "behind", "through", "with", "of",  "over",   "up",     "down",
        "around", "across", "along", "upon",  "by",    "near",  "my",    "your",   "this",   "that",
        "these",  "those", "some",  "its",    "out",   "for",   "off"};
    return std::find(kFiller.begin(), kFiller.end(), word) != kFiller.end();
}

std::string_view scenery_reply(const SceneryTable& table, int room, std::string_view room_text,
                               std::span<const std::string> phrase_words) {
    std::vector<std::string_view> phrase;
    for (const std::string& w : phrase_words)
        if (!w.empty()) phrase.push_back(w);
    auto first = std::lower_bound(table.things.begin(), table.things.end(), room,
                                  [](const SceneryThing& t, int r) { return t.room < r; });
    auto last = std::find_if(first, table.things.end(), [&](const SceneryThing& t) { return t.room != room; });
    if (first == last || phrase.size() < 2) return {};
    const std::vector<std::string> room_words = room_text_words(room_text);
    // A thing's own verbs first: its "search" may say more than looking at it does.
    for (auto t = first; t != last; ++t)
        for (uint32_t i = 0; i < t->also_count && t->also_first + i < table.also.size(); ++i) {
            const SceneryAlso& also = table.also[t->also_first + i];
            for (std::string_view verb : split_list(also.verbs, '|'))
                if (auto rest = words_after_verb(phrase, verb); rest && phrase_names_thing(*rest, *t, room_words)) return also.text;
        }
    for (std::string_view verb : kLookingVerbs)
        if (auto rest = words_after_verb(phrase, verb))
            for (auto t = first; t != last; ++t)
                if (phrase_names_thing(*rest, *t, room_words)) return t->text;
    return {};
}

// The scenery's reply to the phrase, or the sentence of the room's text that names its word.
bool answer_room_words(Game& g, const SceneryTable& table, const std::vector<std::string>& phrase) {
    const int room = g.s.current_room;
    const std::string_view room_text =
        room >= 1 && room <= kMaxRoom ? std::string_view(g.s.room_description[room]) : std::string_view();
    const std::string_view text = scenery_reply(table, room, room_text, phrase);
    if (!text.empty()) {
        print_wrapped(g, text);
        return true;
    }
    std::vector<std::string_view> words;
    for (const std::string& w : phrase)
        if (!w.empty()) words.push_back(w);
    const std::string sentence = unmarked_sentence(room_text, words);
    if (sentence.empty()) return false;
    print_wrapped(g, sentence);
    std::string_view word = words.back();
    print_wrapped(g, "There is no more to the " + std::string(word) + " than that.");
    return true;
}

bool answer_scenery(Game& g, const ParsedCommand& p, const SceneryTable& table) {
    const GameState& s = g.s;
    if (p.faldor_addressed) return false;
    bool refused = p.outcome == ParseOutcome::UnknownVerb || p.outcome == ParseOutcome::Explain;
    if (p.outcome == ParseOutcome::Dispatch && p.verb_number == 16) {
        // The examine verb would answer "You aren't carrying that!", or, for "door", "gate"
        // and the directions (objects 1..6, which are no things), print an empty
        // description: the thing the player sees in the room's text is no object lying here
        // or on hand.  An object that is here answers as itself.
        const int n = p.matched_object;
        const bool reachable = n >= obj::kFirstThing && n <= kMaxObject &&
                               (is_carried_code(s.object_location[n]) || s.object_location[n] == s.current_room);
        refused = !reachable;
    }
    if (!refused) return false;
    // The line's own words: the second half of an "and" line is words 4 and 5, a first half
    // words 1 and 2, any other line all of it.
    const bool joined = p.words[3] == "and" || p.words[3] == "then";
    std::vector<std::string> phrase;
    const int from = joined && p.compound_state == 0 ? 4 : 1;
    const int to = joined ? from + 1 : std::min(p.word_count, kMaxWords);
    for (int i = from; i <= to; ++i) phrase.push_back(p.words[i]);
    return answer_room_words(g, table, phrase);
}

bool answer_scenery(Game& g, const ParsedCommand& p) { return answer_scenery(g, p, compiled_scenery()); }

bool answer_scenery_look(Game& g, const SceneryTable& table) {
    const GameState& s = g.s;
    std::vector<std::string> phrase;
    for (std::string_view w : split_list(s.command_line, ' ')) phrase.push_back(lower_word(w));
    if (phrase.empty()) return false;
    const std::string& last = phrase.back();
    for (int n = 1; n <= kMaxObject; ++n) {
        const int16_t at = s.object_location[n];
        if (!is_carried_code(at) && at != s.current_room) continue;
        if (same_noun(last, lower_word(s.object_keyword[n])) || same_noun(last, lower_word(s.object_name[n])))
            return false;
    }
    return answer_room_words(g, table, phrase);
}

bool answer_scenery_look(Game& g) { return answer_scenery_look(g, compiled_scenery()); }

}  // namespace ostrel
