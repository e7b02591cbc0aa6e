/*
 * Checks the prose of a game world (room texts, scenery replies, hints and loose texts) and puts
 * what it finds into a Findings. load_word_lists comes first, since gather_prose takes its result
 * into the ProseWorld; the check functions then only read that ProseWorld and can run in any
 * order. They share a small reader: tokens splits a text into words, noun_phrases picks from them
 * the things a text names, and sentences cuts it into sentences. Much of the outcome turns on
 * ProseWorld::strict, which separates rooms of regions already written from the rest, whose faults
 * in several checks are only counted into a warning.
 */
#include "validate/prose_check.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <toml++/toml.h>

#include "game/runtime.h"
#include "interp/scenery.h"
#include "persist/files.h"
#include "quests/world_events.h"
#include "shell/headless_console.h"
#include "world/builtin_rooms.h"

namespace ostrel::validate {
namespace {

namespace fs = std::filesystem;

// Only A to Z change. Bytes of 128 and above pass through untouched whatever the locale, so a word
// in UTF-8 keeps its bytes.
std::string lower(std::string_view w) {
    std::string out(w);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }

// Water and food come only from the tavern's menu, so a drink or fill reply of the scenery
// must leave the player in no doubt that nothing was drunk: it carries a word that refuses.
bool promises_a_drink(const worldgen::SceneryVerbs& a) {
    // A thing with neither verb is passed at once. For the others one refusing word anywhere in
    // the reply is enough: "You would sooner drink ink" gives false at "sooner", while "Cool and
    // sweet" runs to the end and gives true.
    bool drinking = false;
    for (const std::string& v : a.verbs) drinking = drinking || v == "drink" || v == "fill";
    if (!drinking) return false;
    static const std::set<std::string> refusing = {"not", "no", "nothing", "never", "cannot", "none",
                                                   "sooner", "spit", "better", "fool", "dry", "thirstier"};
    std::string word;
    // The added blank closes the last word. Words are looked up only when a character that is no
    // letter follows, so without it a reply ending in "nothing" would not be seen to refuse.
    const std::string text = lower(a.text) + " ";
    for (char c : text) {
        if (c >= 'a' && c <= 'z') {
            word += c;
            continue;
        }
        if (refusing.count(word)) return false;
        word.clear();
    }
    return true;
}

std::string without_braces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '{' && c != '}') out += c;
    return out;
}

// Blanks and line breaks run together, the ends trimmed: the layout's padding is no part of
// what a reader reads.
std::string collapsed(std::string_view text) {
    // A blank is added only after something that is not a blank, so leading ones vanish and a run
    // becomes one. At most one can be left at the end, which the last loop takes off.
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The limit counts the dots: with 70, a text of 71 bytes is cut to 67 and "..." makes it 70 again.
// The quotes come on top. most must be at least 3, or the subtraction wraps round.
std::string in_quotes(std::string_view s, size_t most = 70) {
    if (s.size() <= most) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, most - 3)) + "...\"";
}

// Numbers come in rising order, as the set keeps them. The limit is tested before a number is
// added, so exactly eight rooms print in full and a ninth turns into ", ...".
std::string room_list(const std::set<int>& rooms, size_t most = 8) {
    std::string out;
    size_t shown = 0;
    for (int r : rooms) {
        if (shown == most) return out + ", ...";
        out += (shown++ ? ", " : "") + std::to_string(r);
    }
    return out;
}

// --- words as the checks read them ---------------------------------------------------------

struct Token {
    std::string word;      // as written
    bool marked = false;   // inside braces
    bool after_break = false;  // punctuation stands between it and the word before
    // True for the first word of the text and the first after a full stop, "!", "?" or ":". A
    // capital there says nothing about the word being a name, which check_hints relies on.
    bool sentence_start = false;
};

// Takes an unsigned char because plain char may be signed, and then no byte would reach 128.
// Callers must cast. Counting those bytes as letters keeps a word with UTF-8 in it in one piece,
// and the hyphen keeps "smoke-dark" one token.
bool word_char(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 128 || c == '-';
}

// One pass with three flags that the next word takes along. marked follows the last brace seen;
// brk and start are set by punctuation and cleared once a word has taken them. Both begin true, so
// the first word counts as standing after a break and opening a sentence.
std::vector<Token> tokens(std::string_view text) {
    std::vector<Token> out;
    bool marked = false, brk = true, start = true;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Braces set neither brk nor start, so in "a heavy oak {door}" the phrase runs on into the
        // marked word.
        if (c == '{' || c == '}') {
            marked = c == '{';
            ++i;
            continue;
        }
        if (word_char(c)) {
            size_t j = i;
            // An apostrophe between letters is part of the word ("miller's", "don't").
            while (j < text.size() && (word_char(static_cast<unsigned char>(text[j])) ||
                                       (text[j] == '\'' && j + 1 < text.size() &&
                                        word_char(static_cast<unsigned char>(text[j + 1])) && j > i)))
                ++j;
            out.push_back({std::string(text.substr(i, j - i)), marked, brk, start});
            brk = start = false;
            i = j;
            continue;
        }
        // Line breaks are left out here because a text may wrap in the middle of a phrase. A comma
        // sets only brk; the marks tested on the next line also open a sentence.
        if (c != ' ' && c != '\n' && c != '\r') brk = true;
        if (c == '.' || c == '!' || c == '?' || c == ':') start = true;
        ++i;
    }
    return out;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

bool in(const std::set<std::string>& s, std::string_view w) { return s.count(std::string(w)) > 0; }

// Lower case, so callers lower the word first. The size in the type must match the number of
// entries: too many will not compile, too few leave empty views at the end of the list.
constexpr std::array<std::string_view, 25> kDeterminers = {
    "a",    "an",    "the",   "his",   "her",     "its",  "their", "your", "my",  "our",   "each",  "every", "this",
    "these", "those", "several", "many", "two",   "three", "four",  "five", "six", "both",  "another", "some"};
// These end a noun phrase, and the word before one of them counts as the phrase's last, which
// keeps noun_phrases from reading it as an adjective by its ending.
constexpr std::array<std::string_view, 67> kStopWords = {
    "of",     "in",      "on",     "at",      "by",      "with",   "and",    "or",      "but",    "to",
    "from",   "into",    "over",   "under",   "above",   "below",  "beside", "behind",  "through", "across",
    "along",  "around",  "near",   "is",      "are",     "was",    "were",   "be",      "has",    "have",
    "had",    "that",    "which",  "who",     "where",   "while",  "as",     "than",    "for",    "there",
    "here",   "then",    "it",     "not",     "so",      "up",     "before", "between", "after",  "against",
    "beyond", "like",    "among",  "toward",  "towards", "beneath", "inside", "outside", "within", "without",
    "upon",   "onto",    "down",   "out",     "whose",   "when",   "if"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

bool possessive(std::string_view w) { return w.ends_with("'s") || w.ends_with("s'"); }

// A noun phrase after a determiner ("a heavy oak {door}"): its text, the words that would
// name its thing (adjectives, possessives, names and numbers left out), and whether it
// marks its thing or names something abstract, which needs no mark.  A phrase of names and
// adjectives only ("the Crooked Lantern", "the dark") is none.
struct Phrase {
    std::string text;
    std::vector<std::string> heads;
    bool marked = false;
};

// Starts a phrase at each unmarked determiner and collects words until something ends it. In "a
// winding path to the mill", "winding" is passed as a modifier, "path" becomes the head and "to"
// ends the phrase; "the" then opens the next one with the head "mill".
std::vector<Phrase> noun_phrases(const std::vector<Token>& t, const WordLists& words) {
    std::vector<Phrase> out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].marked || !among(kDeterminers, lower(t[i].word))) continue;
        Phrase p;
        p.text = t[i].word;
        size_t j = i + 1, found = 0;
        // A phrase takes at most five words after its determiner and at most two heads, so "a
        // stone bridge" can give both "stone" and "bridge". Punctuation before a word ends the
        // phrase without taking that word.
        for (; j < t.size() && j <= i + 5 && !t[j].after_break && found < 2; ++j) {
            const std::string w = lower(t[j].word);
            // A second determiner ends the phrase but is not lost: the outer loop reaches it next
            // and opens a phrase there. In "his two dogs" the phrase of "his" stays empty and is
            // dropped, and "two" gives "dogs".
            if (among(kStopWords, w) || among(kDeterminers, w)) break;
            p.text += " " + t[j].word;
            if (t[j].marked) p.marked = true;
            // An abstract word is the whole of what the phrase names ("the air smells of tar").
            if (in(words.abstract, w)) {
                if (!found) p.marked = true;
                break;  // after the thing's word, it starts the rest of the sentence ("the cave east")
            }
            // The endings below are trusted only when another word of the phrase follows. In "the
            // clearing." the word is last and so is a head, while in "the crumbling wall" the same
            // ending makes it a modifier.
            const bool last = j + 1 >= t.size() || t[j + 1].after_break || among(kStopWords, lower(t[j + 1].word));
            const bool name = is_upper(t[j].word[0]);
            // The word lists come first and the endings are a guess for words not listed. The
            // length test keeps words of up to four letters, such as "bed" or "king", from being
            // taken for adjectives by their ending.
            const bool modifier = in(words.adjectives, w) || possessive(w) || name ||
                                  std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                                  (!last && w.size() > 4 && (w.ends_with("ed") || w.ends_with("ing") || w.ends_with("ly") ||
                                                          w.ends_with("y") || w.ends_with("en") || w.ends_with("est")));
            if (modifier) {
                if (found) break;  // the thing's word came before: this one starts the rest of the sentence
                continue;
            }
            p.heads.push_back(w);
            ++found;
        }
        // A phrase without heads is kept only when marked, so every unmarked phrase returned has
        // at least one head. check_hints depends on this when it quotes heads.front().
        if (!p.heads.empty() || p.marked) out.push_back(std::move(p));
    }
    return out;
}

// A text with its quoted commands ('faldor, follow') left out.
std::string without_quoted_commands(std::string_view text) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A quote opens where no word character stands before it and closes where none stands
        // after it. The apostrophe in "miller's" has one on both sides, so it does neither and is
        // copied. An opening quote with no closing one leaves out the rest of the text.
        const bool opens = c == '\'' && (i == 0 || !word_char(static_cast<unsigned char>(text[i - 1])));
        const bool closes = c == '\'' && (i + 1 == text.size() || !word_char(static_cast<unsigned char>(text[i + 1])));
        if (!quoted && opens) {
            quoted = true;
            out += ',';  // the command ends the phrase before it
            continue;
        }
        if (quoted && closes) {
            quoted = false;
            out += ',';
            continue;
        }
        if (!quoted) out += c;
    }
    return out;
}

// Words are lowered and lose their braces and order, so two texts can be compared by what they
// mention. "miller's" stays one word and does not add "miller".
std::set<std::string> word_set(std::string_view text) {
    std::set<std::string> out;
    for (const Token& tk : tokens(text)) out.insert(lower(tk.word));
    return out;
}

// The exact lookup is the quick way out. Only when it fails is each word of the set put to
// same_noun, the same test check_scenery uses for clashing nouns.
bool holds_noun(const std::set<std::string>& words, const std::string& w) {
    if (words.count(w)) return true;
    return std::any_of(words.begin(), words.end(), [&](const std::string& x) { return same_noun(x, w); });
}

// Opened as binary and stripped of '\r' by hand, so files with either kind of line ending read
// alike on every platform. Empty lines are kept: gather_prose numbers the lines of the help text
// by counting them.
std::vector<std::string> read_lines(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The rooms of a room source with scenery, as one table of the game's own form, so the
// check asks the same question the game does.
struct RoomScenery {
    // The table points into these strings and into the entries given to the constructor, so both
    // must outlive its use, and a copy of this object would still point into the first one.
    std::vector<std::string> nouns, verbs;  // '|' lists, kept alive for the views
    std::vector<SceneryThing> things;
    std::vector<SceneryAlso> also;
    explicit RoomScenery(int room, const std::vector<const worldgen::SceneryEntry*>& entries) {
        auto bar = [](const std::vector<std::string>& words) {
            std::string out;
            for (const std::string& w : words) out += (out.empty() ? "" : "|") + w;
            return out;
        };
        size_t also_count = 0;
        for (const auto* e : entries) {
            // All noun strings are made in this first pass, before a view of any is taken in the
            // second, so this vector may grow freely here.
            nouns.push_back(bar(e->nouns));
            also_count += e->also.size();
        }
        // The second pass adds strings and takes views of them in turn. Without the room set
        // aside, a growing vector would move the strings and leave the earlier views dangling.
        verbs.reserve(also_count);
        for (const auto* e : entries) {
            // Each thing owns a run of also, given by its first index and its length. If the first
            // entry has two extra replies, the second entry's run starts at 2.
            const uint32_t first = static_cast<uint32_t>(also.size());
            for (const auto& a : e->also) {
                verbs.push_back(bar(a.verbs));
                also.push_back({verbs.back(), a.text});
            }
            // things grows by one for each entry, so its size before the push is the index of the
            // current entry and picks the noun string made for it above.
            things.push_back({room, nouns[things.size()], e->text, first, static_cast<uint32_t>(e->also.size())});
        }
    }
    SceneryTable table() const { return {things, also}; }
};

// Blanks in a row give no empty words, and an empty phrase gives an empty list. The loop ends
// because the last word sets e to the size, which puts s one past it.
std::vector<std::string> split_words(const std::string& phrase) {
    std::vector<std::string> out;
    for (size_t s = 0, e; s <= phrase.size(); s = e + 1) {
        e = phrase.find(' ', s);
        if (e == std::string::npos) e = phrase.size();
        if (e > s) out.push_back(phrase.substr(s, e - s));
    }
    return out;
}

}  // namespace

// Layout is collapsed first, so the same sentence wrapped differently in two rooms compares equal.
// Closing quotes and brackets stay with their sentence, and a tail without a full stop counts as a
// sentence too.
std::vector<std::string> sentences(std::string_view text) {
    const std::string t = collapsed(text);
    std::vector<std::string> out;
    static const std::set<std::string> titles = {"Mr", "Mrs", "Ms", "Dr", "St", "Mt", "Jr", "Sr", "vs", "etc", "e.g", "i.e"};
    size_t start = 0;
    auto push = [&](size_t end) {
        std::string s = collapsed(t.substr(start, end - start));
        if (!s.empty()) out.push_back(std::move(s));
        start = end;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != '.' && c != '!' && c != '?') continue;
        size_t j = i + 1;
        while (j < t.size() && (t[j] == '.' || t[j] == '!' || t[j] == '?')) ++j;
        while (j < t.size() && (t[j] == '\'' || t[j] == '"' || t[j] == ')')) ++j;
        // A stop with no blank after it stands inside a word or number, as in "3.5", and ends
        // nothing.
        if (j < t.size() && t[j] != ' ') continue;
        // Only a single full stop can belong to a title or an initial; "..." and "!" skip this
        // test. For "e.g. a rope" the search back to the last blank finds "e.g", which is in the
        // list, so the sentence goes on.
        if (c == '.' && j == i + 1) {
            size_t b = i;
            while (b > start && t[b - 1] != ' ') --b;
            const std::string before = t.substr(b, i - b);
            if (titles.count(before) || (before.size() == 1 && is_upper(before[0]))) continue;
        }
        push(j);
        i = j;
    }
    push(t.size());
    return out;
}

// Everything is stored in lower case, the form in which the checks look words up. A file that
// cannot be read or a section it does not know throws, so a mistyped header cannot send its words
// into the section before it.
WordLists load_word_lists(const fs::path& content_root, const fs::path& dictionary) {
    WordLists w;
    auto words = std::make_shared<std::set<std::string>>();
    for (const std::string& l : read_lines(dictionary))
        if (!l.empty()) words->insert(lower(l));
    w.dictionary = std::move(words);
    // Words above the first header of words.txt go to the names. Here a whole line is one entry,
    // while a line of unmarked.txt may hold several words.
    std::set<std::string>* section = &w.names;
    for (std::string l : read_lines(content_root / "words.txt")) {
        if (const size_t hash = l.find('#'); hash != std::string::npos) l.erase(hash);
        l = collapsed(l);
        if (l.empty()) continue;
        if (l == "[names]") section = &w.names;
        else if (l == "[fixed]") section = &w.fixed;
        else if (l == "[pending]") section = &w.pending;
        else if (l.front() == '[') throw std::runtime_error("words.txt: unknown section " + l);
        else section->insert(lower(l));
    }
    // Null until a header is met, and a word before that throws. Blank lines do reach the last
    // branch with kind still null, but they hold no tokens, so it is not used.
    std::set<std::string>* kind = nullptr;
    for (std::string l : read_lines(content_root / "unmarked.txt")) {
        if (const size_t hash = l.find('#'); hash != std::string::npos) l.erase(hash);
        l = collapsed(l);
        if (l == "[adjectives]") kind = &w.adjectives;
        else if (l == "[abstract]") kind = &w.abstract;
        else if (!l.empty() && l.front() == '[') throw std::runtime_error("unmarked.txt: unknown section " + l);
        else if (!l.empty() && !kind) throw std::runtime_error("unmarked.txt: a word before [adjectives] or [abstract]");
        else
            for (const Token& tk : tokens(l)) kind->insert(lower(tk.word));
    }
    return w;
}

// Both ends of a range belong to it. A room in no written region is not strict.
bool ProseWorld::strict(int room) const {
    return std::any_of(written.begin(), written.end(),
                       [&](const auto& r) { return room >= r.first && room <= r.second; });
}

// Takes the texts from built and uses started only to run the game's own printing of the rooms
// 2201 to 2220. words is taken by value and moved in. Blank room texts and hints are left out of
// their maps, so a missing key means there is nothing to read.
ProseWorld gather_prose(const GameState& built, const GameState& started, const worldgen::WorldExtras& x,
                        const fs::path& content_dir, WordLists words) {
    ProseWorld w;
    {
        // The continent's rooms read as the program prints them.
        HeadlessConsole con{""};
        ScriptedRandom rng;
        rng.when_idle(kVoiceDraw, kVoiceDraw);
        FixedClock clock;
        MemoryFiles files;
        Runtime rt{con, rng, clock, files};
        // The loop below moves the player from room to room in the runtime's own state, so started
        // stays as it was.
        rt.s = started;
        for (int r = 2201; r <= 2220; ++r) {
            // The console gathers all that is printed. Without clearing it, each room would also
            // hold the texts of the rooms before it and a hint could pass on another room's words.
            con.clear_transcript();
            rt.s.current_room = static_cast<int16_t>(r);
            if (print_builtin_room_text(rt.game, r)) w.shown[r] = collapsed(con.text());
        }
    }
    w.words = std::move(words);
    for (int r = 1; r <= kMaxRoom; ++r)
        if (!collapsed(built.room_description[r]).empty()) w.descriptions[r] = built.room_description[r];
    // A written region only adds its range, which makes its rooms strict. An unwritten one adds
    // its range and name for the summary warnings, and its text fragments as loose texts that are
    // not strict.
    for (const worldgen::Region& r : x.regions) {
        if (r.written) {
            w.written.push_back({r.first, r.last});
            continue;
        }
        w.unwritten.push_back({r.name, {r.first, r.last}});
        for (const auto* list : {&r.openings, &r.sights, &r.sounds, &r.features})
            for (const std::string& f : *list) w.texts.push_back({"regions.toml, region " + r.name, f, false});
    }
    w.sources = x.rooms;
    // "\\e" breaks a hint's box into lines; it is no part of what the hint says.
    auto hint_text = [](std::string h) {
        for (size_t at; (at = h.find("\\e")) != std::string::npos;) h.replace(at, 2, " ");
        return collapsed(h);
    };
    for (int r = 1; r <= 75; ++r)
        if (!collapsed(built.help_box_texts[r]).empty()) w.hints[r] = hint_text(built.help_box_texts[r]);
    // These hints are numbered from 1 and moved to their room's number, so hint 7 gets the key
    // 2207, the same key under which shown holds that room's printed text.
    for (int i = 1; i <= 20; ++i)
        if (!collapsed(built.continent_hints[i]).empty()) w.hints[2200 + i] = hint_text(built.continent_hints[i]);
    // Record 0 is skipped here and in the lists below. where is the label a finding prints, so it
    // names the file and the record as an author would look them up. Empty texts may go in, since
    // they hold no words to report.
    for (size_t i = 1; i < built.rumour_lines.size(); ++i)
        w.texts.push_back({"texts.toml, rumour " + std::to_string(i), built.rumour_lines[i], true});
    for (int n = 1; n <= kMaxObject; ++n)
        w.texts.push_back({"objects.toml, object " + std::to_string(n), built.object_description[n], true});
    for (size_t i = 1; i < built.exam_replies.size(); ++i)
        w.texts.push_back({"exams.toml, record " + std::to_string(i), built.exam_replies[i], true});
    for (size_t i = 1; i < built.exp_replies.size(); ++i)
        w.texts.push_back({"exp.toml, record " + std::to_string(i), built.exp_replies[i], true});
    // The help and strings folders lie beside the content folder. Either may be absent, and then
    // its texts are simply not gathered.
    const fs::path root = content_dir / "..";
    if (fs::exists(root / "help" / "help.txt")) {
        int line = 0;
        for (const std::string& l : read_lines(root / "help" / "help.txt"))
            w.texts.push_back({"help/help.txt, line " + std::to_string(++line), l, true});
    }
    if (fs::is_directory(root / "strings")) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(root / "strings"))
            if (e.path().extension() == ".toml") files.push_back(e.path());
        // A directory is listed in no fixed order; sorting makes the findings come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const toml::table doc = toml::parse_file(f.string());
            // A file without a [strings] table adds nothing, and a value in it that is no string
            // is taken as an empty text.
            if (const toml::table* t = doc["strings"].as_table())
                for (auto&& [key, value] : *t)
                    w.texts.push_back({"strings/" + f.filename().string() + ", " + std::string(key.str()),
                                       value.value_or(std::string()), true});
        }
    }
    return w;
}

SentenceCounts count_sentences(const std::map<int, std::string>& descriptions) {
    SentenceCounts c;
    // Rooms are kept as a set, so a sentence said twice in one room counts that room once. Twice
    // in room 5 and once in room 6 adds three to sentences, one to distinct and nothing to
    // in_three_or_more.
    std::map<std::string, std::set<int>> where;
    for (const auto& [room, text] : descriptions) {
        ++c.rooms;
        for (const std::string& s : sentences(text)) {
            ++c.sentences;
            where[s].insert(room);
        }
    }
    c.distinct = static_cast<int>(where.size());
    for (const auto& [s, rooms] : where)
        if (rooms.size() >= 3) ++c.in_three_or_more;
    return c;
}

// Sentences must match to the letter once blanks are collapsed, capitals and braces included. Two
// rooms may share one; from the third on it is reported.
void check_repeated_sentences(const ProseWorld& w, Findings& out) {
    std::map<std::string, std::set<int>> where;
    for (const auto& [room, text] : w.descriptions)
        for (const std::string& s : sentences(text)) where[s].insert(room);
    int loose = 0;
    size_t widest = 0;
    std::string most;
    for (const auto& [s, rooms] : where) {
        if (rooms.size() < 3) continue;
        // One strict room among them is enough for an error, even if the others lie in unwritten
        // regions. Sentences without any are only counted, and end in one warning that quotes the
        // most widespread.
        const bool strict = std::any_of(rooms.begin(), rooms.end(), [&](int r) { return w.strict(r); });
        if (strict) {
            out.errors.push_back("sentence in " + std::to_string(rooms.size()) + " rooms (" + room_list(rooms) +
                                 "): " + in_quotes(s) + "; a sentence may stand in two rooms at most");
            continue;
        }
        ++loose;
        // Only a larger number replaces the sentence held, so among equals the first in sorted
        // order is quoted.
        if (rooms.size() > widest) {
            widest = rooms.size();
            most = s;
        }
    }
    if (loose)
        out.warnings.push_back(std::to_string(loose) + " sentences of regions not yet written stand in three rooms or "
                               "more (the most: " + in_quotes(most, 50) + " in " + std::to_string(widest) + ")");
}

// Works room by room on the scenery of all sources together, since a room's entries may be spread
// over several. Its findings are errors whether or not the room is strict.
void check_scenery(const ProseWorld& w, Findings& out) {
    // Both maps hold pointers into w.sources, which must not change while they are in use. A
    // source that holds only scenery adds to by_room but gives no text.
    std::map<int, std::vector<const worldgen::SceneryEntry*>> by_room;
    std::map<int, const worldgen::RoomSource*> texts;
    for (const auto& r : w.sources) {
        for (const auto& e : r.scenery) by_room[r.n].push_back(&e);
        if (!r.scenery_only()) texts[r.n] = &r;
    }
    std::map<std::string, std::set<int>> reply_rooms;
    for (const auto& [room, entries] : by_room) {
        const std::string name = "room " + std::to_string(room);
        const RoomScenery table(room, entries);
        // The text handed to scenery_reply has no braces. The source's own text is preferred, then
        // the built description, and a room with neither is asked with an empty text.
        const std::string plain = texts.count(room) ? without_braces(texts[room]->text) : w.descriptions.count(room)
                                                                                          ? w.descriptions.at(room)
                                                                                          : "";
        // Nouns two entries fight over. They are reported here once and then left out of the
        // "examine" test below, which would otherwise blame the same clash a second time. Only
        // different entries are compared, so one entry may list nouns that same_noun holds equal.
        std::set<std::string> shared;
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j)
                for (const std::string& a : entries[i]->nouns)
                    for (const std::string& b : entries[j]->nouns)
                        if (same_noun(a, b)) {
                            shared.insert(a);
                            shared.insert(b);
                            out.errors.push_back(name + ": two scenery entries answer to \"" + b + "\" (\"" +
                                                 entries[i]->nouns.front() + "\" and \"" + entries[j]->nouns.front() +
                                                 "\"); one noun, one thing");
                        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = *entries[i];
            // Each of its nouns gets its own reply (not another entry's, nor one of its verbs').
            for (const std::string& noun : e.nouns) {
                if (shared.count(noun)) continue;
                // Builds the command as a player would type it: "old well" becomes "examine",
                // "old", "well". The answer must be this entry's text exactly, so an entry that is
                // hidden behind another shows up here.
                std::vector<std::string> phrase = split_words(noun);
                phrase.insert(phrase.begin(), "examine");
                if (scenery_reply(table.table(), room, plain, phrase) != e.text)
                    out.errors.push_back(name + ": \"examine " + noun + "\" does not get the reply of its entry (\"" +
                                         e.nouns.front() + "\")");
            }
            // Kept for the count after the loop. Rooms are a set, so one reply used for several
            // things of the same room counts as one room, and two rooms may share it before it is
            // an error.
            reply_rooms[collapsed(e.text)].insert(room);
            for (const auto& a : e.also) {
                reply_rooms[collapsed(a.text)].insert(room);
                if (promises_a_drink(a))
                    out.errors.push_back(name + ": \"" + a.verbs.front() + " " + e.nouns.front() +
                                         "\" tells of a drink, but scenery gives no water; say why the player "
                                         "drinks nothing");
            }
        }
        // Every thing the text marks answers, by the words marked and by its last word alone.
        if (!texts.count(room)) continue;
        // For "{iron gate}" both "examine iron gate" and "examine gate" must get a reply, since a
        // player may type either. Any reply will do here; whether it is the right one was tested
        // above from the entry's side.
        for (const std::string& noun : worldgen::braced_nouns(texts[room]->text)) {
            std::vector<std::string> phrase = split_words(noun);
            phrase.insert(phrase.begin(), "examine");
            // Braces with nothing but blanks between them leave "examine" alone, which names no
            // thing to ask about.
            if (phrase.size() < 2) continue;
            std::vector<std::string> last{"examine", phrase.back()};
            if (scenery_reply(table.table(), room, plain, phrase).empty() ||
                scenery_reply(table.table(), room, plain, last).empty())
                out.errors.push_back(name + ": \"{" + noun + "}\" is marked but no scenery entry of the room answers "
                                     "\"examine " + (phrase.size() > 2 ? noun + "\" and \"examine " + phrase.back() : noun) +
                                     "\"");
        }
    }
    // The loop above visits only rooms with at least one entry, so a room that marks things and
    // has no scenery in any source must be caught here.
    for (const auto& r : w.sources)
        if (!r.scenery_only() && r.scenery.empty() && !worldgen::braced_nouns(r.text).empty() && !by_room.count(r.n))
            out.errors.push_back("room " + std::to_string(r.n) + ": marks things but has no scenery");
    for (const auto& [text, rooms] : reply_rooms)
        if (rooms.size() > 2)
            out.errors.push_back("scenery reply in " + std::to_string(rooms.size()) + " rooms (" + room_list(rooms) +
                                 "): " + in_quotes(text) + "; a thing of each room answers for itself");
}

// Compares what each text names with what its scenery answers to. A strict room gets an error for
// each unmarked thing and adds to the totals in out; the others are only summed up by region.
void check_marked_things(const ProseWorld& w, Findings& out) {
    std::map<int, const worldgen::RoomSource*> sources;
    std::map<int, std::set<std::string>> answered;  // the words the room's scenery answers to
    for (const auto& r : w.sources) {
        if (!r.scenery_only()) sources[r.n] = &r;
        for (const auto& e : r.scenery)
            for (const std::string& n : e.nouns)
                for (const std::string& word : word_set(n)) answered[r.n].insert(word);
    }
    // Counts of the rooms of each unwritten region, reported once a region.
    std::map<std::string, std::pair<int, int>> loose;
    for (const auto& [room, description] : w.descriptions) {
        const bool strict = w.strict(room);
        // Where a source gives the room's text, that is read instead of the built description.
        const std::string text = sources.count(room) ? sources[room]->text : description;
        const std::vector<Token> t = tokens(text);
        const bool any_mark = std::any_of(t.begin(), t.end(), [](const Token& tk) { return tk.marked; });
        std::vector<Phrase> unmarked;
        // A thing the scenery answers to needs no mark to answer.
        for (Phrase& p : noun_phrases(t, w.words))
            if (!p.marked && std::none_of(p.heads.begin(), p.heads.end(),
                                          [&](const std::string& h) { return holds_noun(answered[room], h); }))
                unmarked.push_back(std::move(p));
        // The things the text names: those it marks, and those it leaves unmarked.
        int named = static_cast<int>(unmarked.size()), answering = 0;
        // Adds the marked things to the unmarked ones. With one unmarked phrase and three marks,
        // two of them answered, the room counts four named and two answering. A phrase left
        // unmarked because scenery answers it is in neither number.
        for (const std::string& noun : worldgen::braced_nouns(text)) {
            ++named;
            // Only the last word must be answered: for "iron gate" the blank is at 4 and the rest
            // from 5 is "gate". A noun of one word has no blank and is taken whole.
            const std::string last = noun.substr(noun.rfind(' ') == std::string::npos ? 0 : noun.rfind(' ') + 1);
            if (holds_noun(answered[room], last)) ++answering;
        }
        if (strict) {
            out.things_named += named;
            out.things_answered += answering;
            const std::string name = "room " + std::to_string(room);
            if (!any_mark) out.errors.push_back(name + ": its text marks no thing a player can look at ({...})");
            for (const Phrase& p : unmarked)
                out.errors.push_back(name + ": " + in_quotes(p.text) + " names a thing without marking it (\"" +
                                     joined(p.heads) + "\"): mark the thing with braces and give it scenery, or "
                                     "add a word that names nothing to look at to content/unmarked.txt");
            continue;
        }
        // The first number counts rooms without any mark, the second unmarked phrases. A room in
        // no unwritten range adds to neither.
        for (const auto& [region, range] : w.unwritten)
            if (room >= range.first && room <= range.second) {
                if (!any_mark) ++loose[region].first;
                loose[region].second += static_cast<int>(unmarked.size());
            }
    }
    for (const auto& [region, counts] : loose)
        out.warnings.push_back("region " + region + " (not yet written): " + std::to_string(counts.first) +
                               " rooms mark no thing, " + std::to_string(counts.second) + " things named unmarked");
}

// Tests each hint three ways: its noun phrases must name something at hand, its directions must be
// exits of the room, and the names in it must be found by walking from there or among the objects.
// Names are tested apart because noun_phrases leaves capitalised words out of the heads.
void check_hints(const ProseWorld& w, const GameState& s, Findings& out) {
    std::map<int, std::set<std::string>> scenery_words;
    for (const auto& r : w.sources)
        for (const auto& e : r.scenery)
            for (const std::string& n : e.nouns)
                for (const std::string& word : word_set(n)) scenery_words[r.n].insert(word);
    std::set<std::string> object_words;
    for (int n = 7; n <= kMaxObject; ++n)
        for (const std::string* nm : {&s.object_name[n], &s.object_keyword[n]})
            for (const std::string& word : word_set(*nm)) object_words.insert(word);
    static const std::array<std::pair<std::string_view, int>, 4> kDirections = {
        {{"north", 1}, {"south", 2}, {"east", 3}, {"west", 4}}};
    for (const auto& [room, hint] : w.hints) {
        const bool strict = w.strict(room);
        const std::string name = "hint of room " + std::to_string(room);
        // Gathers the words a hint may use: the built text, the text as printed where there is
        // one, the texts and scenery of the neighbours, the room's own scenery and the objects
        // lying in it.
        std::set<std::string> holds = w.descriptions.count(room) ? word_set(w.descriptions.at(room))
                                                                 : std::set<std::string>{};
        if (w.shown.count(room))
            for (const std::string& word : word_set(w.shown.at(room))) holds.insert(word);
        // The rooms one step away: a hint may point the way to them.
        for (int d = 1; d <= 6; ++d) {
            const int next = s.exits[room][d];
            // Exit values outside 1 to kMaxRoom lead to no room and must not be used as an index.
            if (next < 1 || next > kMaxRoom) continue;
            if (w.descriptions.count(next))
                for (const std::string& word : word_set(w.descriptions.at(next))) holds.insert(word);
            holds.insert(scenery_words[next].begin(), scenery_words[next].end());
        }
        holds.insert(scenery_words[room].begin(), scenery_words[room].end());
        // Runs over all objects, while object_words above starts at 7. Objects 1 to 6 therefore
        // help a hint only in the room where they lie.
        for (int n = 1; n <= kMaxObject; ++n)
            if (s.object_location[n] == room)
                for (const std::string* nm : {&s.object_name[n], &s.object_keyword[n]})
                    for (const std::string& word : word_set(*nm)) holds.insert(word);
        // What a hint quotes is a command to type ('read sign'), not a thing it names.
        const std::vector<Token> t = tokens(without_quoted_commands(hint));
        for (const Phrase& p : noun_phrases(t, w.words)) {
            if (p.marked) continue;  // an abstract word
            // A phrase passes when one of its words is a thing of the room, or of the player's
            // pack (any object of the world: he may carry it here), or a word of no thing.
            const bool held = std::any_of(p.heads.begin(), p.heads.end(), [&](const std::string& head) {
                return holds_noun(holds, head) || holds_noun(object_words, head) || in(w.words.names, head);
            });
            // One head that is held carries the whole phrase: with the heads "oak" and "door", a
            // room that has a door is enough. When none is held the finding quotes the first of
            // them.
            if (!held)
                out.add(strict, name + ": " + in_quotes(p.text) + " names \"" + p.heads.front() +
                                    "\", which the room's text, scenery and objects do not hold");
        }
        // Any use of one of the four words counts as pointing that way, though not inside quoted
        // commands, which are already gone from t.
        for (const Token& tk : t)
            for (const auto& [dir, d] : kDirections)
                if (lower(tk.word) == dir && s.exits[room][d] == 0)
                    out.add(strict, name + ": points " + std::string(dir) + ", but the room has no exit " + std::string(dir));
        // A place the hint names by its name is one the player can walk to from here.
        std::set<std::string> names;
        // Each capitalised word is a name by itself, so a place of two words must have both found,
        // though not together. "Faldor's" is looked up as "Faldor", and the first word of a
        // sentence is passed over since its capital proves nothing.
        for (const Token& tk : t)
            if (!tk.sentence_start && is_upper(tk.word[0]) && tk.word != "I")
                names.insert(possessive(tk.word) ? tk.word.substr(0, tk.word.size() - 2) : tk.word);
        if (names.empty()) continue;
        // A search outwards from the hint's room along the exits, striking out each name that a
        // room text on the way mentions. It stops as soon as no name is left.
        std::vector<char> seen(kMaxRoom + 1, 0);
        std::deque<int> todo{room};
        seen[room] = 1;
        while (!todo.empty() && !names.empty()) {
            const int r = todo.front();
            todo.pop_front();
            if (w.descriptions.count(r)) {
                const std::set<std::string> words = word_set(w.descriptions.at(r));
                for (auto it = names.begin(); it != names.end();)
                    it = words.count(lower(*it)) ? names.erase(it) : std::next(it);
            }
            for (int d = 1; d <= 6; ++d) {
                const int to = s.exits[r][d];
                // A room is marked when it is queued, not when it is read, so it is queued once at
                // most and the search ends even though exits lead in circles.
                if (to >= 1 && to <= kMaxRoom && !seen[to]) {
                    seen[to] = 1;
                    todo.push_back(to);
                }
            }
        }
        // What no reachable text holds may still be the name of an object, wherever that object
        // is. The names left after this are reported.
        for (int n = 1; n <= kMaxObject && !names.empty(); ++n) {
            const std::set<std::string> words = word_set(s.object_name[n]);
            for (auto it = names.begin(); it != names.end();) it = words.count(lower(*it)) ? names.erase(it) : std::next(it);
        }
        for (const std::string& place : names)
            out.add(strict, name + ": names \"" + place + "\", which no room the player can reach from it and no "
                                   "object is called");
    }
}

// Returns each word that neither the dictionary nor the names or fixed words hold, once, in the
// order met. Pending words are returned as well; check_spelling decides what becomes of them.
std::vector<std::string> unknown_words(std::string_view raw, const WordLists& words) {
    // A letter in brackets is part of its word: "(F)ight", "(C)ast".
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // "(F)ight" becomes "Fight": the letter is copied, and the step of 2 with the loop's own
        // passes the three characters. Otherwise the bracket would split it and "ight" would be
        // reported.
        if (raw[i] == '(' && i + 2 < raw.size() && raw[i + 2] == ')' && word_char(static_cast<unsigned char>(raw[i + 1]))) {
            text += raw[i + 1];
            i += 2;
            continue;
        }
        text += raw[i];
    }
    std::vector<std::string> out;
    // The lists are in lower case, so w must be too. Without a dictionary only the names and the
    // fixed words count as known.
    auto known = [&](const std::string& w) {
        return (words.dictionary && in(*words.dictionary, w)) || in(words.names, w) || in(words.fixed, w);
    };
    for (const Token& tk : tokens(text)) {
        // Each part of a hyphened word is a word of its own ("smoke-dark").
        for (size_t s = 0, e; s <= tk.word.size(); s = e + 1) {
            e = tk.word.find('-', s);
            if (e == std::string::npos) e = tk.word.size();
            std::string w = lower(tk.word.substr(s, e - s));
            // A dash written "--" is a token of hyphens and yields only empty parts. Parts with a
            // digit, such as "3rd", are not words to look up.
            if (w.empty() || std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
            if (known(w)) continue;
            // Endings are tried only after the word as it stands has failed, and what is left must
            // itself be known: "torches" fails without its "s" and passes as "torch" without "es".
            if (w.ends_with("'s") && known(w.substr(0, w.size() - 2))) continue;
            if (w.ends_with("'") && known(w.substr(0, w.size() - 1))) continue;
            // The plural of one of the world's own words ("kobolds", "firepits").
            if (w.ends_with("s") && known(w.substr(0, w.size() - 1))) continue;
            if (w.ends_with("es") && known(w.substr(0, w.size() - 2))) continue;
            if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
        }
    }
    return out;
}

// Looks first at the bytes of the room sources, then at the spelling of these, the hints and the
// loose texts. Scenery replies are held to the strict measure in any region, room texts only where
// their room is strict.
void check_spelling(const ProseWorld& w, Findings& out) {
    // Room texts reach the screen byte for byte, in the console's code page: a curly quote
    // or a dash written in UTF-8 would show as two or three stray glyphs.
    auto ascii = [&](const std::string& where, std::string_view text, bool strict) {
        // Only bytes from 32 to 127 and the line break pass, so a tab is reported too. It returns
        // at the first bad byte, which gives one finding for a text however many it holds.
        for (unsigned char c : text)
            if (c >= 128 || (c < 32 && c != '\n')) {
                out.add(strict, where + ": write plain ASCII (straight quotes, \"--\" for a dash): " + in_quotes(text, 50));
                return;
            }
    };
    for (const auto& r : w.sources) {
        const std::string where = r.file.filename().string() + ", room " + std::to_string(r.n);
        ascii(where, r.text, w.strict(r.n));
        for (const auto& e : r.scenery) {
            ascii(where + ", scenery \"" + e.nouns.front() + "\"", e.text, true);
            for (const auto& a : e.also) ascii(where + ", scenery \"" + a.verbs.front() + " " + e.nouns.front() + "\"", a.text, true);
        }
    }
    // A pending word is still reported, but never as strict, even in a strict text, and the
    // finding says that it is listed.
    auto check = [&](const std::string& where, std::string_view text, bool strict) {
        for (const std::string& word : unknown_words(text, w.words)) {
            const bool pending = in(w.words.pending, word);
            out.add(strict && !pending, "spelling: \"" + word + "\" in " + where +
                                            (pending ? " (listed as pending in content/words.txt)" : ""));
        }
    };
    for (const auto& r : w.sources) {
        const std::string where = r.file.filename().string() + ", room " + std::to_string(r.n);
        // Braces go first because tokens ends a word at them: "{lantern}s" would be read as
        // "lantern" and "s" instead of "lanterns".
        check(where, without_braces(r.text), w.strict(r.n));
        for (const auto& e : r.scenery) {
            check(where + ", scenery \"" + e.nouns.front() + "\"", e.text, true);
            for (const auto& a : e.also) check(where + ", scenery \"" + a.verbs.front() + " " + e.nouns.front() + "\"", a.text, true);
        }
    }
    for (const auto& [room, hint] : w.hints) check("hint of room " + std::to_string(room), hint, w.strict(room));
    for (const LooseText& t : w.texts) check(t.where, t.text, t.strict);
}

}  // namespace ostrel::validate
