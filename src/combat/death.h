// Death: the one death sequence every cause of death runs (the driver's Flow::Death), THOR's
// loan, Purgatory below level 8 and the White Light from level 8 on.
#pragma once
#include <string>
#include <vector>

#include "game/flow.h"

namespace ostrel {

struct Game;

// Equipment dropped, armour rusted, gold to the thief, the body restored, the autosave;
// then the loan and Purgatory or the White Light.  Where the save is refused the turn ends
// after the refusal.
Flow death_sequence(Game& g);

// Purgatory's modal loop, until "enter hole".
Flow purgatory(Game& g);
// The White Light's modal loop, until an exit word or another death.
Flow white_light(Game& g);
// What the White Light answers to one upper-cased, non-empty question (before its
// blessing roll and its sayings).
struct LightAnswer {
    enum Kind {
        Keywords,  // the first group matched, maybe several times: `ids` in line order
        Topic,     // one answer of the second group: `ids` holds it
        Goodbye,   // an exit word: "'Goodbye.'" and play resumes
        Unknown,   // a saying or the default answer, by a roll
    } kind = Unknown;
    std::vector<long> ids;  // string-table texts; kWhatDoYouThink for the literal answer
};
constexpr long kWhatDoYouThink = 0;
LightAnswer white_light_answer(const std::string& question);

// Chain rows: "bite the bullet" (any time) and "dive" in room 180.
Flow bite_the_bullet_line(Game& g);
Flow dive_line(Game& g);

}  // namespace ostrel
