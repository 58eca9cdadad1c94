#pragma once
// The one look of the game's UI: translucent dark panels over space, bright buttons,
// white text with bold titles. The screens are built with these through the kit
// (game/core/ui/UiKit.h); the engine's widgets know none of it.
#include "engine/core/Math.h"

namespace Korvane::UiTheme {

using eng::Color;

inline constexpr Color kBackdrop{0.01f, 0.02f, 0.06f, 0.62f};       // dims the game behind a modal panel
inline constexpr Color kPanel = Color::FromRGB(0x101A38, 0.9f);      // panel body
inline constexpr Color kPanelEdge = Color::FromRGB(0x6FD6FF, 0.45f); // panel outline
inline constexpr Color kInset = Color::FromRGB(0x060B1C, 0.75f);     // wells: bars, fields, lists
inline constexpr Color kShadow{0.f, 0.f, 0.f, 0.5f};
inline constexpr Color kText = Color::White();
inline constexpr Color kTextDim = Color::FromRGB(0xA8B6DA);
inline constexpr Color kAccent = Color::FromRGB(0x5FD0FF);
inline constexpr Color kGold = Color::FromRGB(0xFFC83D);
inline constexpr Color kGoldText = Color::FromRGB(0xFFD45C);  // titles and amounts of gold
inline constexpr Color kTitleBlue = Color::FromRGB(0x8FE3FF); // the game's name, energy, headings
inline constexpr Color kGreenText = Color::FromRGB(0x6CFF9E); // levels, skill points
inline constexpr Color kRow = Color::FromRGB(0x0A0F26, 0.8f); // the dark plate of a list row

// The flat rounded buttons (the pop-up box's) are tinted with these.
inline constexpr Color kButtonPrimary = Color::FromRGB(0x2F80FF);
inline constexpr Color kButtonGreen = Color::FromRGB(0x27B35A);
inline constexpr Color kButtonRed = Color::FromRGB(0xE0434E);
inline constexpr Color kButtonNeutral = Color::FromRGB(0x394A7C);
inline constexpr Color kButtonGold = Color::FromRGB(0xF2A91E);

inline constexpr int kTitleSize = 64;
inline constexpr int kHeadingSize = 48;
inline constexpr int kBodySize = 40;
inline constexpr int kSmallSize = 32;
inline constexpr int kButtonSize = 44;

}  // namespace Korvane::UiTheme
