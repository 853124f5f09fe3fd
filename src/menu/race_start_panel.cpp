/*
 * Sends the training click straight to the scene loader, keeping no state.
 */
#include "menu/race_start_panel.h"

#include "app/level_loader.h"

void ZK_RaceStartPanel::TrainWithBot() { ZK_LevelLoader::LoadLevel(ZK_Scene::ZK_DesertTrack); }
