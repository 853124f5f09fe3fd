#pragma once
// Words the shop's components write themselves ("In usage", "Instaled", a
// part's name), in the player's language when the language table has them,
// else the game's English words, so the panels read right with no table.

#include <string>
#include <string_view>

#include "data/car_part.h"

std::string ShopWord(std::string_view key, std::string_view english);
// A part type's name as the workshop shows it.
std::string PartWord(CarPart::PartType type);
