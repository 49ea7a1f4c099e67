#pragma once
// Task: the base of the task library's steps, sequences and groups. A task is
// a plain object shared by whoever holds it (the game's builder code, a
// sequence or group owning it, the task manager while it runs); its watchers
// and delays are routines of the TaskManager. A Predicate task completes when
// its condition holds, an Action task when its event fires.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/tasks/TaskCallback.h"

namespace Nimbo::Tasking {

class ArrowInstance;
class ITaskableAction;
class TaskableAction;

using TaskPredicate = std::function<bool()>;

enum class HandMode { None = 0, Focus = 1, Drag = 2 };
const char* HandModeName(HandMode mode);

class Task : public std::enable_shared_from_this<Task> {
public:
    enum class Type { Predicate = 0, Action = 1 };

    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    Type type = Type::Predicate;
    std::string description;
    int stepCount = 1;
    int currentStepCount = 0;
    int currentLoopCount = 0;
    bool isHandled = false;
    bool isCompleted = false;
    bool isCanceled = false;
    bool isLooping = false;
    bool useCancelPredicate = false;
    TaskPredicate skipPredicate;

    // The library's own wiring.
    MulticastCallback onStartInternal;
    MulticastCallback onStepStartInternal;
    MulticastCallback onStepEndInternal;
    MulticastCallback onCancelInternal;
    MulticastCallback onCompleteInternal;
    MulticastCallback onLoopCompleteInternal;

    // The user's callbacks.
    TaskCallback onStart;
    TaskCallback onStepEnd;
    TaskCallback onComplete;
    TaskCallback onStepComplete;
    TaskCallback onCancel;
    TaskCallback onLoopComplete;
    TaskCallback onAlreadyCompleted;

    float delay = 0.f;
    float nextStepDelay = 0.f;
    bool realTimeDelay = false;

    bool useArrow = false;
    engine::Weak<ArrowInstance> arrow;
    bool useUITutorial = false;
    HandMode handMode = HandMode::None;

    // Host hooks for saved progress, keyed by description (the game manager
    // connects them to the save data).
    static inline std::function<void(const std::string&, int)> onMilestoneSet;
    static inline std::function<int(const std::string&)> onMilestoneRead;
    static inline std::function<void(const std::string&)> onMilestoneClear;
    static inline std::function<void(const std::string&)> onTaskCompletedPermanent;

    // Runs when each step starts; the base shows the step's directives and
    // subscribes an Action task to its event.
    virtual void InitStep();

protected:
    explicit Task(TaskPredicate completionPredicate);
    explicit Task(TaskableAction& taskableAction);
    explicit Task(ITaskableAction& taskableAction);

    // Bumped whenever a step starts or ends, so code that started a step can
    // tell that it already ended meanwhile (a member skipped at once).
    unsigned m_stepEpoch = 0;

private:
    friend class Sequence;
    friend class TaskExtensions;
    friend class TaskGroup;
    friend class TaskSettingsExtensions;

    void AttachManagerRemoval();
    const TaskCallback& CompleteFromEventCallback();

    TaskPredicate m_completionPredicate;
    TaskPredicate m_cancelPredicate;
    engine::RoutineHandle m_completionWatcher;
    engine::RoutineHandle m_cancelWatcher;
    // Bumped by every cancel: a pending start or step that sees it changed
    // was cancelled meanwhile.
    unsigned m_cancelStamp = 0;
    // From Start until the task is done, cancelled or gives up starting.
    bool m_isRunning = false;
    TaskCallback m_removeFromManager;
    TaskCallback m_completeFromEvent;
    engine::Subscription m_eventSubscription;
    // Raised when a start gives up before running (cancelled during its
    // delay, a duplicate description, already completed, no manager), so an
    // owning group stops waiting for it.
    MulticastCallback m_startAbandoned;
};

} // namespace Nimbo::Tasking
