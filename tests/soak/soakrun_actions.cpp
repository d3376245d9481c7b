// The action generator: what a pupil could do next.
#include "soakrun.h"

#include "soakrun_helpers.h"

#include <random>

namespace soak {

using namespace detail;

// Each call draws from rng and weights its choice by temper. While the appearance window is open,
// 30% of picks go to that window. Otherwise a pair that is ready to record may be recorded.
// Failing both, the loop rerolls until the roll lands on something the window allows.
Action SoakRun::pick(std::mt19937& rng, const Temper& temper) const {
    const TestRun& w = win();
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    // below(n) draws uniformly from 0 to n - 1. rowIn uses it to pick any row of a list.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto rowIn = [&](List which) { return below(list(which)->count()); };
    const auto key = [&](List which) {
        // A key action carries one of the six keys and a page step from 1 to 12. keyTarget uses
        // that step for PageUp and PageDown.
        Action a{Kind::Key, which, static_cast<Key>(below(6)), 0, 1 + below(12)};
        return a;
    };

    if (w.appearanceWindow() && chance(0.3)) {
        // The thresholds share the roll out like this: slider 45%, option 15%, size click 12%,
        // size key 6%, font click 6%, save 6%, cancel 5%, close 5%. With no fonts listed, rolls 78
        // to 83 fall through to save.
        const int roll = below(100);
        if (roll < 45) return {Kind::Slider, List::Left, Key::Down, below(3), below(256)};
        if (roll < 60) return {Kind::Option, List::Left, Key::Down, 1 + below(2), 0};
        if (roll < 72) return {Kind::Click, List::Sizes, Key::Down, rowIn(List::Sizes), 0};
        if (roll < 78) return key(List::Sizes);
        if (roll < 84 && list(List::Fonts)->count() > 0)
            return {Kind::Click, List::Fonts, Key::Down, rowIn(List::Fonts), 0};
        if (roll < 90) return {Kind::Save};
        if (roll < 95) return {Kind::Cancel};
        return {Kind::CloseAppearance};
    }

    // Index 0 presses everyMainButton[0]. It is tried only when both phrase lists have a
    // selection, with probability temper.pairNow.
    if (w.recordButton.isEnabled() && w.leftList.list().selected() >= 0 &&
        w.rightList.list().selected() >= 0 && chance(temper.pairNow))
        return {Kind::Press, List::Left, Key::Down, 0, 0};

    // Empty lists, buttons that are all disabled and a hidden picture window send the pass back
    // for a new roll. Rolls of 96 and above always return, so the loop ends.
    for (;;) {
        const int roll = below(100);
        if (roll < 36) {
            // Rolls 0 to 15 pick the left list, 16 to 29 the right, and 30 to 35 the answers.
            const List which = roll < 16 ? List::Left : roll < 30 ? List::Right : List::Answers;
            if (list(which)->count() == 0) continue;
            if (chance(0.7)) return {Kind::Click, which, Key::Down, rowIn(which), 0};
            return key(which);
        }
        if (roll < 84) {
            // "Избрах" most, so that tests get to their end.
            const std::array<int, 4> weights{8, temper.removeWeight, 3, 2};
            std::vector<int> choices;
            // Each enabled button appears weights[i] times. With all four enabled and removeWeight
            // 4, that makes 17 entries, so button 0 is drawn 8 times in 17.
            for (std::size_t i = 0; i < 4; ++i) {
                if (w.button(everyMainButton[i]).isEnabled())
                    choices.insert(choices.end(), static_cast<std::size_t>(weights[i]),
                                   static_cast<int>(i));
            }
            if (choices.empty()) continue;
            return {Kind::Press, List::Left, Key::Down,
                    choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))], 0};
        }
        if (roll < 92) return {Kind::PanelClick};
        if (roll < 96) {
            const PictureWindowModel* g = w.pictures().window();
            if (g && g->isVisible()) return {Kind::ClosePictures};
            continue;
        }
        return {Kind::Color};
    }
}

} // namespace soak
