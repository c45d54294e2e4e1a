// The track: gates from note times, the pool, end gate and gem rows, endless phases, style and
// line colours.
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "data/RunSession.h"
#include "play/RunTrack.h"
#include "play/PlayerControl.h"
#include "services/AdHelper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using engine::GameObject;
using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {

// "1.25" — two decimals, the same on every machine whatever the locale.
std::string TwoDecimals(float value) {
    // Fixed notation always keeps two decimals, so 1.5 becomes "1.50". A value too long for the
    // buffer makes to_chars report an error, and "0.00" is returned instead.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0.00");
}

// Seconds between the end of an endless loop's last note and its phase gate, from the ad front's
// endless settings (the data store's copy while no front runs).
float EndlessDelayTime() {
    float delay = 1.0f;
    if (const Melvaran::Utils::AdHelper* ads = Melvaran::Utils::AdHelper::instance)
        delay = ads->delaytime;
    else if (const database* db = database::Instance)
        delay = db->EnlessMode.DelayTime;
    // A negative, infinite or NaN setting would misplace the phase gate, so it is replaced by 1
    // second. Zero is accepted as it is.
    return std::isfinite(delay) && delay >= 0.0f ? delay : 1.0f;
}

// Moves an object along the track only; its x and y stay as they are.
void SetZ(engine::Transform* t, float z) {
    Vector3 p = t->position();
    p.z = z;
    t->SetPosition(p);
}

}  // namespace

// These names are the keys ApplySharedMaterials compares with each renderer's material. Changing
// one here cuts off the renderers that carry the old name.
RunTrack::RunTrack(Run& run) : run_(run) {
    LineColor.name = "LineColor";
    GlassMt.name = "GlassMt";
    LightLine.name = "LightLine";
    Thorn.name = "Thorn";
}

// ---- Velocity and horizon ----------------------------------------------------------------------

float RunTrack::Velocity() const {
    // Without a ball the speed is 0, so every distance computed as speed times note time becomes 0
    // too.
    const PlayerControl* player = run_.CurrentBall();
    return player ? player->GetVelocity() : 0.0f;
}

float RunTrack::BallZ() const {
    PlayerControl* player = run_.CurrentBall();
    return player ? player->transform()->position().z : 0.0f;
}

float RunTrack::Posgate() const {
    // Distance to the next note that has no gate yet, measured without phasepos. It is 0 once
    // every note has been placed.
    return IndexData >= 0 && IndexData < static_cast<int>(notes_.size())
               ? Velocity() * notes_[static_cast<std::size_t>(IndexData)]
               : 0.0f;
}

// The z up to which gates must exist. It moves forward with the ball.
float RunTrack::diemgatecheck() const { return BallZ() + playrules::kHorizon; }

// ---- Placing gates -----------------------------------------------------------------------------

Data::TypeDoor RunTrack::GetData() const {
    // The threshold depends on the mode and the song, and the random draw is weighed against it to
    // choose the gate type. Without a data store the song index counts as 0.
    const int threshold = playrules::RotateThreshold(RunIsEndless(), run_.CustomSong(),
                                                     database::Instance ? database::Instance->dataConfig.lastSongPlay : 0);
    return playrules::GateType(threshold, Random::Range(0, 10));
}

// Places one gate for one note, from the pool if possible and otherwise from the template. It
// reads IndexData as the number of the note, so callers must advance it only after this returns. A
// null result means the note gets no gate; callers still move on instead of retrying each frame.
DoorItem* RunTrack::InstanDoor(Vector3 position, float timevalue) {
    DoorItem* door = nullptr;
    bool pooled = false;
    // Pool entries are weak and may point to destroyed gates. Those are dropped until a live one
    // turns up or the pool is empty.
    while (!QueDoor.empty() && !door) {
        door = QueDoor.front();
        QueDoor.pop_front();
    }
    if (door) {
        pooled = true;
        door->transform()->SetPosition(position);
    } else {
        if (!Door) {
            engine::Debug::LogError("InGameControl: no gate template; the note at " + std::to_string(timevalue) +
                                    " s gets no gate");
            return nullptr;
        }
        door = engine::Object::Instantiate<DoorItem>(Door, Parent ? Parent.get() : run_.GateHome());
        if (!door) {
            engine::Debug::LogError("InGameControl: the gate template made no DoorItem");
            return nullptr;
        }
        door->transform()->SetPositionAndRotation(position, engine::Quaternion::identity);
    }

    DoorItem* last = nullptr;
    // Searches backwards for the newest gate that still exists. The new gate is not in the list
    // yet, so it cannot be found as its own predecessor.
    for (auto it = LtDoorAtv.rbegin(); it != LtDoorAtv.rend() && !last; ++it) last = *it;
    std::optional<float> sinceLast;
    if (last) sinceLast = timevalue - last->TimeStart();

    // Decides from the time since the last gate whether this one starts a new cluster or continues
    // the current one. doorins carries the cluster's count between calls.
    const playrules::ClusterChoice choice = playrules::ClusterStep(sinceLast, pooled, doorins);
    doorins = choice.doorins;
    Data::TypeDoor type;
    float angle;
    float side;
    // A fresh cluster draws its own type, angle and side. Testing last as well protects the other
    // branch, which copies all three from it so that a cluster forms one continuous figure.
    if (choice.fresh || !last) {
        type = GetData();
        angle = Random::Range(playrules::kSwingLow, playrules::kSwingHigh);
        side = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    } else {
        type = last->IsDoor();
        angle = last->AngleStart();
        side = last->IsLeftConst();
    }

    door->SetUp(static_cast<int>(type), angle, side, timevalue, IndexData);
    const int count = static_cast<int>(notes_.size());
    // Leaves out notes near both ends of the song. With 20 notes, indexes 6 to 14 are checked;
    // with fewer than 12, none are. The margin also keeps the neighbours read below inside the
    // list.
    if (IndexData >= 6 && IndexData <= count - 6) {
        const auto at = [this](int i) { return notes_[static_cast<std::size_t>(i)]; };
        door->checksmallgate(at(IndexData - 1), at(IndexData), at(IndexData + 1));
    }
    LtDoorAtv.emplace_back(door);
    return door;
}

void RunTrack::ReadDataMap() {
    const RunSession* run = RunSession::Current;
    // SortedNotes supplies the order that SpawnGates depends on when it stops at the first note
    // beyond the horizon.
    notes_ = run ? playrules::SortedNotes(run->notes) : std::vector<float>{};
    if (notes_.empty()) {
        // The song loader refuses a song without notes; if one gets here anyway the track stays
        // empty rather than building a run that could never end.
        if (run && !run->notes.empty())
            engine::Debug::LogWarning("InGameControl: no usable note time in the song's list");
        return;
    }
    RenderMap();
}

// Builds the opening stretch of track, then sets up either the first endless phase or the end of a
// normal run. IndexData is left at the first note without a gate, where SpawnGates carries on.
void RunTrack::RenderMap() {
    if (notes_.empty()) return;
    const float v = Velocity();
    const float ballZ = BallZ();
    // The loop below indexes notes_ without a check, so this count must never exceed the notes
    // remaining from IndexData.
    const int count = playrules::InitialGateCount(notes_, IndexData, ballZ, v);
    for (int k = 0; k < count; ++k) {
        // A gate's z is the phase start plus speed times note time: from 0 at speed 10, a note at
        // 3.5 s stands at 35. This is what makes the ball arrive on the note.
        InstanDoor(Vector3{0.0f, 0.0f, phasepos + v * notes_[static_cast<std::size_t>(IndexData)]},
                   notes_[static_cast<std::size_t>(IndexData)]);
        ++IndexData;
    }
    if (PosInstan) PosInstan->SetPosition(Vector3{0.0f, 0.0f, diemgatecheck()});

    const float last = notes_.back();
    if (RunIsEndless()) {
        const float speed = playrules::PhaseSpeed(1);
        // Time scale and pitch get the same value, so the world and the music speed up together.
        Time::timeScale = speed;
        run_.SetPitch(speed);
        if (speedtext) speedtext->text = "Speed: " + TwoDecimals(speed) + "x";
        EnableGemBonus();
        if (Phasedoor) {
            SetZ(Phasedoor, playrules::PhaseGateZ(PosStart.z, v, last, EndlessDelayTime(), phasecount));
            Phasedoor->gameObject()->SetActive(true);
        }
        return;
    }

    int storedStars = 0;
    if (const database* db = database::Instance; db && !run_.CustomSong()) {
        const int index = db->dataConfig.lastSongPlay;
        if (index >= 0 && index < static_cast<int>(db->dataConfig.dataSong.size()))
            storedStars = db->dataConfig.dataSong[static_cast<std::size_t>(index)].star;
    }
    // The stored stars count only for built-in songs; a custom song or an index outside the list
    // enters with 0. The layout then decides where the end gate stands and whether there are gem
    // rows in front of or at it.
    const playrules::EndLayout layout = playrules::NormalEndLayout(PosStart.z, v, last, run_.CustomSong(), storedStars,
                                                                   static_cast<int>(LtGemBonus.size()));
    if (layout.gemRows)
        CreatGemBonus(layout.gemRowZ.empty() ? layout.endGateZ : layout.gemRowZ.front());
    else
        EnableGemBonus();
    if (EndDoor) {
        SetZ(EndDoor, layout.endGateZ);
        EndDoor->gameObject()->SetActive(true);
    }
}

void RunTrack::SpawnGates() {
    // Every note that has come inside the horizon gets its gate this frame, at its exact z.
    const float v = Velocity();
    // Taken once, before the loop, so every gate placed this frame is measured against the same
    // ball position.
    const float horizon = diemgatecheck();
    const Vector3 marker = PosInstan ? PosInstan->position() : Vector3::zero;
    while (IndexData < static_cast<int>(notes_.size())) {
        const float t = notes_[static_cast<std::size_t>(IndexData)];
        const float z = phasepos + v * t;
        // The notes are in ascending order, so the first one out of range ends the search. With
        // the horizon at 40, a note at z 35 gets its gate and one at exactly 40 waits.
        if (!(horizon > z)) break;
        InstanDoor(Vector3{marker.x, marker.y, z}, t);
        ++IndexData;
    }

    // The decoy end gate gives way once the real one has come level with it.
    if (!RunIsEndless() && EndDoorFake && EndDoorFake->gameObject()->activeSelf && EndDoor &&
        EndDoor->position().z <= EndDoorFake->position().z) {
        EndDoorFake->gameObject()->SetActive(false);
    }
}

// ---- Reset -------------------------------------------------------------------------------------

void RunTrack::CaptureSpawnBase() {
    // Must run before ResetGates, which puts the marker back to this position. Its z is also the
    // base for placing the end gate and the phase gate.
    if (PosInstan) PosStart = PosInstan->localPosition;
}

void RunTrack::ResetPlacement() {
    phasepos = 0.0f;
    if (speedtext) speedtext->text = "Speed: 1.25x";
    IndexData = 0;
    // The cluster counter restarts before the first gates are placed, not after: the gates placed
    // at the reset and those spawned once play starts make one chain.
    doorins = 0;
}

void RunTrack::ResetGates() {
    if (EndDoor) EndDoor->gameObject()->SetActive(false);
    if (Phasedoor) Phasedoor->gameObject()->SetActive(false);
    if (EndDoorFake) EndDoorFake->gameObject()->SetActive(true);
    // Brings the spawn marker back from where the last run left it. Its x and y serve as those of
    // the gates SpawnGates places.
    if (PosInstan) PosInstan->localPosition = PosStart;
}

void RunTrack::ResetLineColors() {
    ReFlexColorLine(playrules::kResetLightColor);
    // Starting from 2, the step in ReSelectcolor wraps round to 0, so every reset begins with the
    // first texture and colour.
    IndexTex = 2;
    ReSelectcolor();
}

void RunTrack::ResetStyle() {
    phasecount = 1;
    // Hides the old background and chooses the new StyleId. Only then can the matching background
    // be switched on below.
    GetidBackGround();
    if (StyleId >= 0 && StyleId < static_cast<int>(StyleBgs.size())) {
        if (GameObject* bg = StyleBgs[static_cast<std::size_t>(StyleId)]) bg->SetActive(true);
    }
}

// ---- Pool --------------------------------------------------------------------------------------

void RunTrack::GatesFever(bool on) {
    // Reaches active gates only; those waiting in the pool are left alone.
    for (DoorItem* door : LtDoorAtv) {
        if (!door) continue;
        if (on)
            door->SetfeverOn();
        else
            door->SetfeverOff();
    }
}

// Takes a gate off the track and makes it available to InstanDoor. The gate is switched off in any
// case, but it enters the pool only if it was still in the active list.
void RunTrack::HandleDoorUnAtv(DoorItem* door) {
    if (!door) return;
    door->Active = false;
    door->gameObject()->SetActive(false);
    auto it = std::find_if(LtDoorAtv.begin(), LtDoorAtv.end(), [door](const auto& d) { return d.get() == door; });
    if (it == LtDoorAtv.end()) return;  // retired already: never twice in the pool
    LtDoorAtv.erase(it);
    QueDoor.emplace_back(door);
}

float RunTrack::GetPosUnAtive() const {
    // Without the marker the limit is minus infinity, so no gate's z can lie below it.
    return PosAtv ? PosAtv->position().z : -std::numeric_limits<float>::infinity();
}

void RunTrack::ResetDataSong() {
    // Sends every active gate to the pool, oldest first. Each round removes one entry. Destroyed
    // gates have to be erased here, because HandleDoorUnAtv ignores null and the loop would never
    // end.
    while (!LtDoorAtv.empty()) {
        DoorItem* oldest = LtDoorAtv.front();
        if (!oldest) {
            LtDoorAtv.erase(LtDoorAtv.begin());
            continue;
        }
        HandleDoorUnAtv(oldest);
    }
}

void RunTrack::RetireBefore(DoorItem* fatal) {
    // Retires the gates ahead of the fatal one and keeps it and all later ones. If a live fatal
    // gate is not in the list, all entries are cleared.
    while (!LtDoorAtv.empty() && LtDoorAtv.front().get() != fatal) {
        DoorItem* oldest = LtDoorAtv.front();
        if (!oldest) {
            LtDoorAtv.erase(LtDoorAtv.begin());
            continue;
        }
        HandleDoorUnAtv(oldest);
    }
}

// ---- Gem rows ----------------------------------------------------------------------------------

void RunTrack::EnableGemBonus() {
    for (GemBonus* row : LtGemBonus)
        if (row) row->gameObject()->SetActive(false);
}

void RunTrack::CreatGemBonus(float z) {
    // The first row stands at z itself and each further one a fixed spacing behind it. Empty slots
    // still take up their place, so the others do not close the gap.
    for (std::size_t k = 0; k < LtGemBonus.size(); ++k)
        if (GemBonus* row = LtGemBonus[k]) row->SetUp(z + playrules::kGemRowSpacing * static_cast<float>(k));
}

// ---- Endless phases ----------------------------------------------------------------------------

void RunTrack::NextPhase(float pitch) {
    // phasecount goes up first, since both the text below and the next phase gate's position are
    // worked out from it.
    phasecount += 1;
    if (speedtext) speedtext->text = "Speed: " + TwoDecimals(pitch) + "x";
    if (Phasetxt) Phasetxt->text = "Phase " + std::to_string(phasecount + 1);
}

void RunTrack::RenderPhase() {
    EnableGemBonus();
    // Without notes there is no last note to measure from, so the gate is not moved or shown.
    if (!Phasedoor || notes_.empty()) return;
    SetZ(Phasedoor, playrules::PhaseGateZ(PosStart.z, Velocity(), notes_.back(), EndlessDelayTime(), phasecount));
    Phasedoor->gameObject()->SetActive(true);
}

void RunTrack::render4() {
    if (notes_.empty()) return;
    // The same notes are played again from the first one in each phase; only their starting point
    // on the track moves.
    IndexData = 0;
    PlayerControl* player = run_.CurrentBall();
    const Vector3 ball = player ? player->transform()->position() : Vector3::zero;
    // The new phase begins a fixed lead ahead of the ball. This has to be set before any gate is
    // placed, and SpawnGates keeps using it for the rest of the phase.
    phasepos = ball.z + playrules::kPhaseLead;
    const float v = Velocity();
    const int count = playrules::InitialGateCount(notes_, 0, ball.z, v, playrules::kPhaseLead);
    for (int k = 0; k < count; ++k) {
        const float t = notes_[static_cast<std::size_t>(IndexData)];
        InstanDoor(Vector3{ball.x, ball.y, phasepos + v * t}, t);
        ++IndexData;
    }
    if (PosInstan) PosInstan->SetPosition(Vector3{ball.x, ball.y, diemgatecheck()});
    // Announces the coming speed without changing the time scale: at 1.25 the banner reads "Speed
    // 150%".
    playamimphase(phasecount + 1, Time::timeScale + 0.25f);
}

void RunTrack::playamimphase(int count, float speed) {
    if (phaseText) phaseText->text = "Phase " + std::to_string(count);
    // Rounding instead of cutting off keeps a speed stored slightly below its decimal value from
    // showing one percent too little.
    if (phaseSpeedtxt) phaseSpeedtxt->text = "Speed " + std::to_string(std::lround(speed * 100.0f)) + "%";
    if (phaseanimator) phaseanimator->Play("Phase");
}

// ---- Style -------------------------------------------------------------------------------------

int RunTrack::GetidBackGround() {
    // StyleId still names the old background here, so it has to be hidden before the new look
    // overwrites the id.
    if (StyleId >= 0 && StyleId < static_cast<int>(StyleBgs.size())) {
        if (GameObject* bg = StyleBgs[static_cast<std::size_t>(StyleId)]) bg->SetActive(false);
    }
    engine::RenderSettings::fog = true;

    // Custom songs draw a random style and built-in songs use their own theme. Normal remains when
    // there is no data store or the song index is out of range.
    int style = static_cast<int>(Data::GameStyle::Normal);
    if (run_.CustomSong()) {
        style = Random::Range(0, 2);
    } else if (const database* db = database::Instance) {
        const int index = db->dataConfig.lastSongPlay;
        if (index >= 0 && index < static_cast<int>(db->dataBaseSong.data.size()))
            style = db->dataBaseSong.data[static_cast<std::size_t>(index)].Theme;
    }
    IsStyle = static_cast<Data::GameStyle>(style);

    // LookOf receives the ids currently in use along with the rest of the previous look, so the
    // fields are copied in first in case they were changed since.
    look_.styleId = StyleId;
    look_.gateId = GateID;
    const playrules::StyleLook look = playrules::LookOf(style, look_, randcity);
    StyleId = look.styleId;
    GateID = look.gateId;
    // The Xmas style places and shows the snowmen. For other styles they are hidden only if the
    // look does not ask for them; otherwise they stay as they are.
    if (IsStyle == Data::GameStyle::Xmas)
        ShowSnowmen(true);
    else if (!look.snowmen)
        ShowSnowmen(false);
    look_ = look;

    if (StyleId >= 0 && StyleId < static_cast<int>(LstColor.size()))
        engine::RenderSettings::fogColor = LstColor[static_cast<std::size_t>(StyleId)];
    for (engine::Image* layer : {citybg.get(), cityRotation.get()})
        if (layer) layer->SetEnabled(StyleId == 0);
    return StyleId;
}

int RunTrack::GetIdGate() const {
    return IsStyle == Data::GameStyle::Xmas ? 0 : Random::Range(0, 2);
}

void RunTrack::ShowSnowmen(bool show) {
    for (std::size_t i = 0; i < ManSnows.size(); ++i) {
        engine::Transform* snowman = ManSnows[i];
        if (!snowman) continue;
        // Lines the snowmen up from the reset point, 50 apart: the third stands 100 behind the
        // first. Position counts by slot, including empty ones.
        if (show && PointReset) SetZ(snowman, PointReset->position().z + 50.0f * static_cast<float>(i));
        snowman->gameObject()->SetActive(show);
    }
}

void RunTrack::SnowmenStep(float runnerZ) {
    if (!PointReset) return;
    for (engine::Transform* snowman : ManSnows) {
        // A snowman the runner has passed goes back to the reset point, so a few of them serve an
        // endless track. It is inactive while it is moved.
        if (!snowman || snowman->position().z >= runnerZ) continue;
        snowman->gameObject()->SetActive(false);
        SetZ(snowman, PointReset->position().z);
        snowman->gameObject()->SetActive(true);
    }
}

// ---- Gate sprites and line colours -------------------------------------------------------------

const std::string& RunTrack::GetGate(int index) const {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // reads it. Any index outside the list gets this one.
    static const std::string kNone;
    return index >= 0 && index < static_cast<int>(Gates.size()) ? Gates[static_cast<std::size_t>(index)] : kNone;
}

void RunTrack::ReSelectcolor() {
    // Steps through 0, 1, 2 and back to 0, keeping the thorn colour and the line texture on the
    // same index.
    IndexTex = (IndexTex + 1) % 3;
    Thorn.color = GetColor(IndexTex);
    LineColor.texture = TexLine[static_cast<std::size_t>(IndexTex)];
    ApplySharedMaterials();
}

void RunTrack::ReFlexColorLine(engine::Color color) {
    LightLine.color = color;
    ApplySharedMaterials();
}

void RunTrack::SlideColor() {
    // The offset grows by 0.7 per second of game time, so it reaches 1.4 after two seconds
    // whatever the frame rate. Glass and lines share it and slide together.
    OffsetX += 0.7f * Time::deltaTime;
    GlassMt.SetTextureOffset("_MainTex", engine::Vector2{OffsetX, 0.0f});
    LineColor.SetTextureOffset("_MainTex", engine::Vector2{OffsetX, 0.0f});
    ApplySharedMaterials();
}

// Our renderers each own their material, so the looks shared by every gate's glass and every
// track line live here and are copied onto the renderers that name them.
void RunTrack::ApplySharedMaterials() {
    // A change to one of these four materials becomes visible only after this copy, which is why
    // each method that alters them ends by calling it. It goes through all renderers and matches
    // by name, so a renderer with an unnamed or different material keeps its own look.
    const engine::Material* shared[] = {&LineColor, &GlassMt, &LightLine, &Thorn};
    for (engine::Renderer* r : engine::Renderer::all()) {
        if (r->material.name.empty()) continue;
        for (const engine::Material* m : shared) {
            if (r->material.name != m->name) continue;
            r->material.color = m->color;
            r->material.texture = m->texture;
            r->material.mainTextureOffset = m->mainTextureOffset;
            break;
        }
    }
}
