/*
 * Starts the game with the default main window through RunGame.
 */
#include "app/game_entry.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
