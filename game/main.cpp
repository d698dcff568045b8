// Tessera: registers the game's scenes and runs the App.
#include "Scenes/GameScenes.h"
#include "engine/app/App.h"

int main(int argc, char** argv) { return engine::runApp(argc, argv, registerGameScenes); }
