/*
 * Runs the expert's search on a detached thread, so that the game need not wait for it. AskExpert
 * starts a job on a copy of G, TakeExpertAnswer is polled until it hands the answer over, and
 * ForgetExpertQuestion drops the job. One question is current at a time, kept without a lock, so
 * these functions belong on a single thread.
 */
#include "engine/expert_turns.h"

#include "rules/game_state.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

// One question: the state it was asked on, owned by the worker and the asker together, so
// either may let go first.
struct Job {
    Job(const GameState& g, ExpertQuestion question, int seat)
        : State(std::make_unique<GameState>(g)), Question(question), Seat(seat) {}
    // The worker's own copy, so the game may go on changing G during the search.
    std::unique_ptr<GameState> State;
    ExpertQuestion Question;
    int Seat;
    std::atomic<bool> Cancel{false};
    std::atomic<bool> Done{false};
    ExpertAnswer Answer;
};

struct Asking {
    std::shared_ptr<Job> Current;
    ExpertSearch Search = SearchAsTheExpert;
};

Asking& Now() {
    static Asking asking;
    return asking;
}

bool IsAsked(const Asking& a, ExpertQuestion question, int seat) {
    return a.Current != nullptr && a.Current->Question == question && a.Current->Seat == seat;
}

} // namespace

ExpertAnswer SearchAsTheExpert(const GameState& g, ExpertQuestion question, int seat,
                               const ExpertLimits& limits) {
    ExpertAnswer answer;
    if (question == ExpertQuestion::Play)
        answer.Card = ChooseExpertCard(g, seat, ExpertSeed(g, seat), limits);
    else
        answer.Pass = ChooseExpertPass(g, seat, ExpertSeed(g, seat), limits);
    return answer;
}

void AskExpert(ExpertQuestion question, int seat) {
    Asking& a = Now();
    // Asking again leaves the running search alone. Only the question and seat are compared, so
    // after a change in G the old question must be forgotten first.
    if (IsAsked(a, question, seat)) return;
    ForgetExpertQuestion();
    auto job = std::make_shared<Job>(G, question, seat);
    a.Current = job;
    // The captured pointer keeps the job, and with it the Cancel flag, alive after the asker lets
    // go.
    std::thread([job, search = a.Search] {
        ExpertLimits limits;
        limits.Deadline = std::chrono::steady_clock::now() + ExpertDeadline;
        limits.Cancel = &job->Cancel;
        job->Answer = search(*job->State, job->Question, job->Seat, limits);
        // Stored after Answer; the release here and the acquire in TakeExpertAnswer make the whole
        // answer visible once Done is seen.
        job->Done.store(true, std::memory_order_release);
    }).detach();
}

bool TakeExpertAnswer(ExpertQuestion question, int seat, ExpertAnswer& answer) {
    Asking& a = Now();
    if (!IsAsked(a, question, seat) || !a.Current->Done.load(std::memory_order_acquire))
        return false;
    answer = a.Current->Answer;
    a.Current.reset();
    return true;
}

bool ExpertAsked(ExpertQuestion question, int seat) {
    return IsAsked(Now(), question, seat);
}

void ForgetExpertQuestion() {
    Asking& a = Now();
    if (a.Current == nullptr) return;
    a.Current->Cancel.store(true, std::memory_order_relaxed);
    a.Current.reset();
}

void UseExpertSearch(ExpertSearch search) {
    // An empty search restores the default; a job already running keeps its own.
    Now().Search = search ? std::move(search) : SearchAsTheExpert;
}
