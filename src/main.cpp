// Shiftpoint: the game's entry point.

#include "content/game_content.h"
#include "launcher/launcher.h"

int main(int argc, char** argv) { return launcher::Run(argc, argv, content::RegisterGameContent); }
