// What the turn loop and the parser keep between and within turns.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace ostrel {

struct TurnState {
    std::string command_line;      // as typed; after a parse, its last word
    std::string previous_command;  // for "!!"
    std::string parsed_line;       // the parser's copy, kept until the next parse
    std::array<std::string, 21> words;  // word list 0..20
    std::string verb_word, object_word;  // what the running handler works on
    std::string second_verb_word, second_object_word;
    int16_t turn_handled = 0;
    int16_t verb_number = 0;
    int16_t matched_object = 0, matched_object_copy = 0;
    int16_t faldor_addressed = 0, compound_state = 0, preposition_form = 0;
    std::string prompt_text;
    int16_t status_bar_mode = 1;
    int16_t status_bar_suppressed = 0;
    int16_t clock = 0;
    int16_t rust_counter = 0;
    int16_t vague_energy = 0;
    int16_t first_turn_marker = 0;
    int16_t numeric_line_value = 0;
    std::array<std::string, 3> message_buffers;

    bool operator==(const TurnState&) const = default;
};

}  // namespace ostrel
