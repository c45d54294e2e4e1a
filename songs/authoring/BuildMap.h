// songs/authoring/BuildMap.h — lays a map's gates out along the track so an author can look at
// them, and exports their times.
//
// When enabled it reads the text asset "DataSong/" + MapCurrent (note times separated by blanks),
// places one gate per time at PosStart + (0, 0, velocity × time), velocity being the ball's, and
// moves PosInstan onto the last gate. ExportDataMap writes the gates' times, in seconds as the
// map text had them, to the authoring folder as "<MapCurrent>.txt" (AuthoringOutput). A map text
// with a piece that is not a number places nothing and says which piece.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "songs/authoring/DataSongFinal.h"

class DoorBuilder;

class BuildMap : public engine::MonoBehaviour {
public:
    // The speed of the ball in play (units per second) the gates are spaced by; empty: no ball.
    std::function<float()> BallVelocity;
    engine::Prefab Door;  // makes one DoorBuilder gate under the given parent
    std::deque<engine::Weak<DoorBuilder>> QueDoor;  // nothing returns gates to it
    std::vector<engine::Weak<DoorBuilder>> LtDoorAtv;
    std::deque<float> QueDataSong;
    DataSongFinal DataFn;
    engine::Weak<engine::Transform> Parent;
    engine::Weak<engine::Transform> Tranf;   // nothing reads it
    engine::Weak<engine::Transform> PosAtv;  // nothing reads it
    engine::Weak<engine::Transform> PosInstan;
    float TimeCurrent = 0.0f;
    std::string _mapCurrent = "TrapHipHop";
    engine::Vector3 PosStart;

    const std::string& MapCurrent() const { return _mapCurrent; }
    void SetMapCurrent(std::string name) { _mapCurrent = std::move(name); }

    void Awake() override;
    void OnEnable() override { ReadDataMap(); }

    void ReadDataMap();
    void RenderMap();
    void InstanDoor(engine::Vector3 position, float time);
    void SetData();
    // Writes the export; the outcome is logged and returned.
    engine::FileStatus ExportDataMap();

    // The times of a map text: pieces between blanks (and line breaks), each a float. nullopt
    // (with `error` naming the piece) when a piece is not a number.
    static std::optional<std::vector<float>> ParseMapText(std::string_view text, std::string* error = nullptr);
    // A time rounded to 3 decimals.
    static float Round3(float value);

private:
    float Velocity() const;
};
