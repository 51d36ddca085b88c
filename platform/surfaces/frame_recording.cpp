#include "platform/frame_recording.h"

#include "platform/surfaces/surface_record.h"

#include <algorithm>
#include <cstddef>

namespace {

// The squares the target is compared by. Small enough that a moving card draws little more than
// itself again, large enough that sorting the steps by square stays cheap.
constexpr int32_t SquareSize = 16;

struct FrameRecorder {
    // The surface being noted for; none between frames.
    DxSurface* Target = nullptr;
    bool Whole = false;
    std::vector<DrawStep> Steps;
    // The last finished frame's steps, and whether they draw it all by themselves.
    std::vector<DrawStep> LastSteps;
    bool LastStepsComplete = false;
    // A step of the frame being noted copies from the target.
    bool ReadsTarget = false;
    int32_t SquaresAcross = 0;
    int32_t SquaresDown = 0;
    // Per square, the prints of the steps that touch it, folded in order; this frame's and the
    // last one's.
    std::vector<uint64_t> Squares;
    std::vector<uint64_t> LastSquares;
    // The target of the last finished frame and its pixels' version once that frame was drawn.
    const DxSurface* LastTarget = nullptr;
    uint64_t LastTargetVersion = 0;
    std::vector<DxRect> Redrawn;
    // A finished frame's areas not yet taken by the copy into the window; when a second frame
    // finishes before they are, the copy has to take everything.
    bool RedrawnUntaken = false;
    bool TakeWhole = false;
};
FrameRecorder Recorder;

constexpr std::size_t ExpectedSteps = 1024;

uint64_t Mixed(uint64_t h, uint64_t value) {
    // splitmix64's finaliser over the running value.
    uint64_t z = h ^ (value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t PrintOf(const DrawStep& step) {
    uint64_t h = Mixed(0, static_cast<uint64_t>(static_cast<uint32_t>(step.To.left)) << 32 |
                              static_cast<uint32_t>(step.To.top));
    h = Mixed(h, static_cast<uint64_t>(static_cast<uint32_t>(step.To.right)) << 32 |
                     static_cast<uint32_t>(step.To.bottom));
    if (step.Source == nullptr) return Mixed(h, step.Color);
    h = Mixed(h, reinterpret_cast<std::uintptr_t>(step.Source));
    h = Mixed(h, step.Source->Version);
    h = Mixed(h, static_cast<uint64_t>(static_cast<uint32_t>(step.SourceX)) << 32 |
                     static_cast<uint32_t>(step.SourceY));
    const bool keyed = step.UseColorKey && step.Source->HasColorKey;
    return Mixed(h, keyed ? 0x10000u | step.Source->ColorKey : 0u);
}

void Draw(DxSurface& target, const DrawStep& step, const DxRect& area) {
    const DxRect& to = step.To;
    const DxRect cut{std::max(to.left, area.left), std::max(to.top, area.top),
                     std::min(to.right, area.right), std::min(to.bottom, area.bottom)};
    if (cut.left >= cut.right || cut.top >= cut.bottom) return;
    if (step.Source == nullptr) {
        FillRectangle(target, cut, step.Color);
        return;
    }
    const int32_t fromX = step.SourceX + (cut.left - to.left);
    const int32_t fromY = step.SourceY + (cut.top - to.top);
    const DxRect from{fromX, fromY, fromX + (cut.right - cut.left), fromY + (cut.bottom - cut.top)};
    CopyRectangle(target, cut.left, cut.top, *step.Source, from, step.UseColorKey);
}

void FoldStepsIntoSquares() {
    for (const DrawStep& step : Recorder.Steps) {
        const int32_t x0 = step.To.left / SquareSize, x1 = (step.To.right - 1) / SquareSize;
        const int32_t y0 = step.To.top / SquareSize, y1 = (step.To.bottom - 1) / SquareSize;
        for (int32_t y = y0; y <= y1; ++y) {
            uint64_t* row =
                Recorder.Squares.data() +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(Recorder.SquaresAcross);
            for (int32_t x = x0; x <= x1; ++x)
                row[x] = row[x] * 0x100000001B3ull + step.Print;
        }
    }
}

bool SquareChanged(int32_t x, int32_t y) {
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(Recorder.SquaresAcross) +
        static_cast<std::size_t>(x);
    return Recorder.Whole || Recorder.Squares[i] != Recorder.LastSquares[i];
}

// The changed squares as rectangles: runs along each row of squares, a run continuing the same
// run of the row above joins its rectangle.
void CollectRedrawnAreas(const DxSurface& target) {
    Recorder.Redrawn.clear();
    for (int32_t y = 0; y < Recorder.SquaresDown; ++y) {
        const int32_t top = y * SquareSize;
        const int32_t bottom = std::min(top + SquareSize, target.Height);
        for (int32_t x = 0; x < Recorder.SquaresAcross;) {
            if (!SquareChanged(x, y)) {
                ++x;
                continue;
            }
            const int32_t first = x;
            while (x < Recorder.SquaresAcross && SquareChanged(x, y))
                ++x;
            const int32_t left = first * SquareSize;
            const int32_t right = std::min(x * SquareSize, target.Width);
            auto above = std::find_if(
                Recorder.Redrawn.begin(), Recorder.Redrawn.end(), [&](const DxRect& r) {
                    return r.left == left && r.right == right && r.bottom == top;
                });
            if (above != Recorder.Redrawn.end())
                above->bottom = bottom;
            else
                Recorder.Redrawn.push_back({left, top, right, bottom});
        }
    }
}

void ForgetFinishedFrame() {
    Recorder.LastTarget = nullptr;
    Recorder.LastStepsComplete = false;
    Recorder.RedrawnUntaken = false;
    Recorder.TakeWhole = false;
}

// Something other than the target is written to while a frame is noted (a picture the frame
// may draw from): what was noted so far is drawn now, whole and in order, and the rest of the
// frame is drawn as it comes. The next recorded frame is drawn whole.
void DrawNotedStepsNow() {
    DxSurface& target = *Recorder.Target;
    const DxRect all{0, 0, target.Width, target.Height};
    for (const DrawStep& step : Recorder.Steps)
        Draw(target, step, all);
    Recorder.Steps.clear();
    Recorder.Target = nullptr;
    ForgetFinishedFrame();
}

} // namespace

void BeginRecordedFrame(SurfaceHandle target, bool whole) {
    if (target == nullptr) return;
    Recorder.Target = target;
    Recorder.Whole =
        whole || target != Recorder.LastTarget || target->Version != Recorder.LastTargetVersion;
    const int32_t across = (target->Width + SquareSize - 1) / SquareSize;
    const int32_t down = (target->Height + SquareSize - 1) / SquareSize;
    if (across != Recorder.SquaresAcross || down != Recorder.SquaresDown) {
        Recorder.SquaresAcross = across;
        Recorder.SquaresDown = down;
        Recorder.LastSquares.assign(
            static_cast<std::size_t>(across) * static_cast<std::size_t>(down), 0);
        Recorder.Redrawn.reserve(Recorder.LastSquares.size());
        Recorder.Whole = true;
    }
    Recorder.Squares.assign(Recorder.LastSquares.size(), 0);
    Recorder.Steps.reserve(ExpectedSteps);
    Recorder.Steps.clear();
    Recorder.LastSteps.reserve(ExpectedSteps);
    Recorder.ReadsTarget = false;
}

void FinishRecordedFrame() {
    if (Recorder.Target == nullptr) return;
    DxSurface& target = *Recorder.Target;
    Recorder.Target = nullptr;
    FoldStepsIntoSquares();
    CollectRedrawnAreas(target);
    for (const DxRect& area : Recorder.Redrawn)
        for (const DrawStep& step : Recorder.Steps)
            Draw(target, step, area);
    Recorder.Steps.swap(Recorder.LastSteps);
    Recorder.Steps.clear();
    Recorder.LastStepsComplete = !Recorder.ReadsTarget;
    Recorder.Squares.swap(Recorder.LastSquares);
    Recorder.LastTarget = &target;
    Recorder.LastTargetVersion = target.Version;
    Recorder.TakeWhole = Recorder.TakeWhole || Recorder.RedrawnUntaken;
    Recorder.RedrawnUntaken = true;
}

void ForgetRecordedFrames() {
    Recorder.Target = nullptr;
    Recorder.Steps.clear();
    ForgetFinishedFrame();
}

const std::vector<DxRect>& RedrawnAreas() {
    return Recorder.Redrawn;
}

bool NoteBlit(DxSurface& target, int32_t x, int32_t y, DxSurface& source, const DxRect& r,
              bool useColorKey) {
    if (Recorder.Target == nullptr) return false;
    if (&target != Recorder.Target) {
        DrawNotedStepsNow();
        return false;
    }
    // A copy out of the target itself reads what the steps before it drew: only drawing every
    // step everywhere, in order, gives that.
    if (&source == &target) {
        Recorder.Whole = true;
        Recorder.ReadsTarget = true;
    }
    DrawStep step;
    step.Source = &source;
    step.SourceX = r.left;
    step.SourceY = r.top;
    step.To = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    step.UseColorKey = useColorKey;
    step.Print = PrintOf(step);
    Recorder.Steps.push_back(step);
    return true;
}

bool NoteFill(DxSurface& target, const DxRect& r, uint16_t color) {
    if (Recorder.Target == nullptr) return false;
    if (&target != Recorder.Target) {
        DrawNotedStepsNow();
        return false;
    }
    DrawStep step;
    step.To = r;
    step.Color = color;
    step.Print = PrintOf(step);
    Recorder.Steps.push_back(step);
    return true;
}

bool TakeRedrawnAreas(const DxSurface& target, const std::vector<DxRect>*& areas) {
    const bool onlyThese = Recorder.RedrawnUntaken && !Recorder.TakeWhole &&
                           &target == Recorder.LastTarget &&
                           target.Version == Recorder.LastTargetVersion;
    Recorder.RedrawnUntaken = false;
    Recorder.TakeWhole = false;
    areas = &Recorder.Redrawn;
    return onlyThese;
}

const std::vector<DrawStep>* StepsOfLastFrame(const DxSurface& target) {
    const bool complete = Recorder.LastStepsComplete && &target == Recorder.LastTarget &&
                          target.Version == Recorder.LastTargetVersion;
    return complete ? &Recorder.LastSteps : nullptr;
}
