// startup/StartUpScene.h — what the start-up scene holds besides the player data store.
//
//     AddStartUpObjects(*store);   // from the start-up scene's builder, after the store is made
//
// Adds the splash canvas (the fill bar `processing`, the percentage text `Number`), the two
// notices (`Warning`: offline, `ErrorData`: the catalog cannot be read; both hidden) and the
// start-up object "StartUp" (GameInitialManager with the settings asset, AttributionService,
// UserPropertiesTracker and the ad front AdHelper; kept across scene loads) and the cloud services
// object, and wires the splash and notices into the store. The splash and notices belong to the start-up scene and go with it when the menu loads;
// the store only holds them weakly.
#pragma once

class database;

void AddStartUpObjects(database& store);
