// play/RunTrack.h — the track of one run: gates from note times, their pool, the cluster rule, the
// end gate and the gem rows, endless phases, the style of the run and the line colours.
//
// Owns the run's sorted note list, the gate pool and every track object the scene builder wires
// through the play controller (gate template, end and phase gates, markers, backgrounds, shared
// looks). The placement arithmetic is play/TrackRules.h.
//
// What it needs of the rest of the run comes through `Run`, which the play controller answers:
// the ball, the song kind, the controller's own object as the gates' fallback parent, and the play
// audio's pitch. It reaches into no other part of play.
//
// Guarantees:
// - Gates stand at z = phase start + velocity × note time, from a sorted copy of the note list;
//   every note inside the horizon (70 units ahead of the ball) is placed the same frame.
// - A gate is retired once: the pool never holds it twice.
// - Without notes nothing is placed; missing scene objects are skipped; nothing here throws.
// Main thread only.
#pragma once

#include "data/Data.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "engine/render/Material.h"
#include "play/DoorItem.h"
#include "play/GemBonus.h"
#include "play/TrackRules.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class PlayerControl;

class RunTrack {
public:
    // What the track asks of the run it is laid for.
    class Run {
    public:
        virtual PlayerControl* CurrentBall() const = 0;  // null without a ball
        virtual bool CustomSong() const = 0;             // the run plays an own song
        virtual engine::Transform* GateHome() = 0;       // parent of new gates when none is set
        virtual void SetPitch(float pitch) = 0;          // the play audio's pitch
    protected:
        ~Run() = default;
    };

    explicit RunTrack(Run& run);
    RunTrack(const RunTrack&) = delete;
    RunTrack& operator=(const RunTrack&) = delete;

    engine::Prefab Door;                          // the gate template
    engine::Weak<engine::Text> phaseText, phaseSpeedtxt;
    engine::Weak<engine::Animator> phaseanimator;  // the endless phase banner
    engine::Weak<engine::Image> citybg, cityRotation;
    std::deque<engine::Weak<DoorItem>> QueDoor;   // retired gates ready for reuse
    std::vector<engine::Weak<DoorItem>> LtDoorAtv;  // active gates in placement order
    engine::Weak<engine::Transform> Parent;       // parent of newly created gates
    engine::Weak<engine::Transform> EndDoor;      // the end gate
    engine::Weak<engine::Transform> EndDoorFake;  // the decoy end gate
    engine::Weak<engine::Transform> Phasedoor;    // the endless phase gate
    engine::Weak<engine::Transform> PosInstan;    // the spawn marker, 70 ahead of the ball
    engine::Weak<engine::Transform> PosAtv;       // the retire marker, behind the ball
    engine::Vector3 PosStart;                     // the spawn marker's local position at creation
    int IndexData = 0;                            // next note to place
    int GateID = 0;
    int StyleId = 0;
    engine::Material LineColor;                   // the track line ("_MainTex"/"_EmissionMap": texture)
    std::array<std::string, 3> TexLine{"LineTex0", "LineTex1", "LineTex2"};
    std::vector<std::string> Gates{"Gate0", "Gate1", "GatePerfect", "GateGreat"};
    std::vector<engine::Weak<engine::GameObject>> StyleBgs;  // backgrounds 0..9
    std::vector<engine::Color> LstColor;          // fog colour per background
    Data::GameStyle IsStyle = Data::GameStyle::Normal;
    float phasepos = 0.0f;                        // z where the current note loop starts
    int phasecount = 1;                           // endless phase, 1 for the first loop
    engine::Vector3 phaseStartpos;
    engine::Weak<engine::Text> speedtext;
    int doorins = 0;                              // the cluster counter
    int randcity = 3;                             // the Normal style's background countdown
    std::vector<engine::Weak<engine::Transform>> ManSnows;
    engine::Weak<engine::Transform> PointReset;
    std::vector<engine::Weak<GemBonus>> LtGemBonus;
    engine::Weak<engine::Text> Phasetxt;
    float OffsetX = 0.0f;
    int IndexTex = 0;
    // Shared looks. Renderers whose material has the same name take these each frame
    // ("_EmissionColor" is the material colour of the thorns and the light line).
    engine::Material GlassMt, LightLine, Thorn;

    // The run's sorted note times (built by ReadDataMap from the menu's list).
    const std::vector<float>& Notes() const { return notes_; }

    // Takes a gate from the pool (or makes one) at `position` and sets it up for note time `t`.
    DoorItem* InstanDoor(engine::Vector3 position, float timevalue);
    Data::TypeDoor GetData() const;
    // The sorted note list from the menu's, then the first gates and the end or phase gate.
    void ReadDataMap();
    void RenderMap();
    // Every frame in Playing: the gates of every note that has come inside the horizon; the decoy
    // end gate gives way once the real one has come level with it.
    void SpawnGates();
    float Posgate() const;        // velocity × the next note's time
    float diemgatecheck() const;  // the horizon: ball z + 70
    void HandleDoorUnAtv(DoorItem* door);
    float GetPosUnAtive() const;  // the retire marker's world z
    void ResetDataSong();
    // Revive: retires the oldest gates until `fatal` is the oldest (or none is left).
    void RetireBefore(DoorItem* fatal);
    // Every active gate takes or drops the fever look.
    void GatesFever(bool on);
    // The spawn marker's base, where the scene put it (once, when the controller wakes).
    void CaptureSpawnBase();

    // Parts of the reset, in the order the controller runs them.
    void ResetPlacement();   // placement from the first note, no cluster, the speed text
    void ResetGates();       // end gate and phase gate hidden, the decoy shown, the spawn marker home
    void ResetLineColors();  // the first run colour is index 0
    void ResetStyle();       // the style of the song, its background shown

    // An endless phase ends: the next one's number and speed (the audio's new `pitch`).
    void NextPhase(float pitch);
    void RenderPhase();
    void render4();
    void playamimphase(int count, float speed);
    int GetidBackGround();
    void ReSelectcolor();
    engine::Color GetColor(int index) const { return playrules::LineColor(index); }
    void ReFlexColorLine(engine::Color color);
    void SlideColor();
    const std::string& GetGate() const { return GetGate(GateID); }
    const std::string& GetGate(int index) const;
    void EnableGemBonus();
    void CreatGemBonus(float z);
    int GetIdGate() const;
    void ShowSnowmen(bool show);
    // Snowmen the runner (at `runnerZ`) has passed go back ahead.
    void SnowmenStep(float runnerZ);
    // Ball speed along the track (PlayerControl::GetVelocity), 0 without a ball.
    float Velocity() const;
    float BallZ() const;

private:
    void ApplySharedMaterials();

    Run& run_;
    std::vector<float> notes_;  // sorted copy of the menu's note times for this run
    playrules::StyleLook look_;
};
