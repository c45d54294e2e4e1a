/*
 * Turns a map text into a row of gates and the placed gates back into a text. ReadDataMap parses
 * the times and queues them, and RenderMap drains the queue, placing a gate for each time through
 * InstanDoor. Export takes its times from the gates under Parent, not from the queue, which is
 * empty by then.
 */
#include "songs/authoring/BuildMap.h"

#include <charconv>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Quaternion.h"
#include "songs/authoring/AuthoringOutput.h"
#include "songs/authoring/DoorBuilder.h"

void BuildMap::Awake() {
    // Captured once, because RenderMap later moves this same transform; a second render still
    // measures from the original start.
    if (engine::Transform* start = PosInstan.get()) PosStart = start->position();
}

std::optional<std::vector<float>> BuildMap::ParseMapText(std::string_view text, std::string* error) {
    std::vector<float> times;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(begin, end - begin);
        float value = 0.0f;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // All three tests are needed: ec catches text that is no number or is out of float range,
        // the pointer catches leftovers as in "1.5x", and isfinite catches "inf" and "nan", which
        // from_chars accepts.
        if (ec != std::errc() || ptr != piece.data() + piece.size() || !std::isfinite(value)) {
            if (error) *error = "'" + std::string(piece) + "' is not a number";
            return std::nullopt;
        }
        times.push_back(value);
        at = end;
    }
    return times;
}

// Works in double so that scaling by 1000 adds no float error: 12.34567 becomes 12.346.
float BuildMap::Round3(float value) { return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0); }

void BuildMap::ReadDataMap() {
    const std::optional<std::string> text = engine::Resources::LoadText("DataSong/" + MapCurrent());
    if (!text) return;
    std::string error;
    const auto times = ParseMapText(*text, &error);
    if (!times) {
        engine::Debug::LogError("BuildMap: map '" + MapCurrent() + "' not placed: " + error);
        return;
    }
    // Reached only after the whole text has parsed, so a bad piece leaves the queue untouched.
    QueDataSong.insert(QueDataSong.end(), times->begin(), times->end());
    RenderMap();
}

float BuildMap::Velocity() const {
    if (BallVelocity) return BallVelocity();
    engine::Debug::LogWarning("BuildMap: no ball to take the speed from; gates are placed at the start");
    return 0.0f;
}

void BuildMap::RenderMap() {
    // Asked once per render, so all gates share one speed, and not at all for an empty queue,
    // which avoids a needless warning.
    const float velocity = QueDataSong.empty() ? 0.0f : Velocity();
    engine::Vector3 position = engine::Vector3::zero;
    while (!QueDataSong.empty()) {
        const float t = QueDataSong.front();
        QueDataSong.pop_front();
        position = PosStart;
        // At speed 10, a time of 1.5 puts the gate 15 units beyond PosStart.
        position.z += velocity * t;
        InstanDoor(position, t);
        TimeCurrent = t;
    }
    if (engine::Transform* marker = PosInstan.get()) marker->SetPosition(position);
}

void BuildMap::InstanDoor(engine::Vector3 position, float time) {
    DoorBuilder* door = nullptr;
    // Queued gates are weak references; those whose gate is gone are discarded until a live one
    // turns up.
    while (!QueDoor.empty() && door == nullptr) {
        door = QueDoor.front().get();
        QueDoor.pop_front();
    }
    if (door != nullptr) {
        door->transform()->SetPosition(position);
    } else {
        if (!Door) {
            engine::Debug::LogError("BuildMap: no gate template to copy");
            return;
        }
        engine::GameObject* made = engine::GameObject::Instantiate(Door, Parent.get());
        door = made ? made->GetComponent<DoorBuilder>() : nullptr;
        if (door == nullptr) {
            engine::Debug::LogError("BuildMap: the gate template has no DoorBuilder");
            // Removes the useless copy, which would otherwise stay in the scene under Parent.
            if (made) engine::Object::Destroy(made);
            return;
        }
        door->transform()->SetPositionAndRotation(position, engine::Quaternion::identity);
    }
    // Runs for reused and new gates alike, so a reused gate loses its old time, angle and state.
    door->SetUp(Data::TypeDoor::Idle, 180.0f, 1.0f, time);
    LtDoorAtv.emplace_back(door);
}

void BuildMap::SetData() { DataFn.EndTime = Round3(TimeCurrent); }

engine::FileStatus BuildMap::ExportDataMap() {
    // Updates DataFn in memory; the text written below holds only the gate times.
    SetData();
    std::vector<float> times;
    if (engine::Transform* parent = Parent.get()) {
        for (DoorBuilder* door : parent->gameObject()->GetComponentsInChildren<DoorBuilder>())
            times.push_back(door->TimeStart);  // map texts hold seconds, and so does the export
    }
    engine::FileStatus written = AuthoringOutput::Write(MapCurrent() + ".txt", AuthoringOutput::JoinFloats(times));
    if (written) engine::Debug::Log("BuildMap: exported " + std::to_string(times.size()) + " gates of " + MapCurrent());
    else engine::Debug::LogError("BuildMap: export of " + MapCurrent() + " failed: " + written.error);
    return written;
}
