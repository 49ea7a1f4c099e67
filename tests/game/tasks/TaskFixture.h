#pragma once
// A task manager on a fresh engine, its host hooks wired to a GameDatas the
// way the game manager wires them, and the tween updates of a real frame.

#include <memory>
#include <string>
#include <vector>

#include "game/save/GameDatas.h"
#include "game/tasks/NimboTask.h"
#include "game/tasks/TaskExtensions.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskSettingsExtensions.h"
#include "support/EngineFixture.h"

namespace taskstest {

using namespace Nimbo::Tasking;
using TS = TaskSettingsExtensions;
using TE = TaskExtensions;

class TaskFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Time::timeScale(1.f);
        ConnectHost(datas);
        CreateManager();
    }
    void TearDown() override
    {
        Task::onMilestoneSet = nullptr;
        Task::onMilestoneRead = nullptr;
        Task::onMilestoneClear = nullptr;
        Task::onTaskCompletedPermanent = nullptr;
        engine::Time::timeScale(1.f);
        EngineFixture::TearDown();
    }

    // The lambdas capture host by reference, so host has to live until TearDown or until another
    // call replaces the hooks.
    static void ConnectHost(Nimbo::GameDatas& host)
    {
        Task::onMilestoneSet = [&host](const std::string& key, int value) { host.OnMilestoneSet(key, value); };
        Task::onMilestoneRead = [&host](const std::string& key) { return host.OnMilestoneRead(key); };
        Task::onMilestoneClear = [&host](const std::string& key) { host.OnMilestoneClear(key); };
        Task::onTaskCompletedPermanent = [&host](const std::string& key) { host.OnTaskCompletedPermanent(key); };
    }

    void CreateManager()
    {
        managerNode = engine::Node::Create("TaskManager");
        manager = managerNode->AddComponent<TaskManager>();
    }

    // What a new process sees: the scene and its manager are gone.
    void DestroyManager()
    {
        // The hooks and datas stay in place, so a manager created after this meets the same saved
        // progress.
        engine::Destroy(managerNode);
        Step();
        managerNode = nullptr;
        manager = nullptr;
    }

    // Compares pointers, not task contents, and needs a live manager: don't call it between
    // DestroyManager and CreateManager.
    bool Running(const std::shared_ptr<Task>& t) const
    {
        for (const auto& r : manager->totalTaskList)
            if (r == t) return true;
        return false;
    }

    const int* Saved(const std::string& key) const { return datas.savedDatas().taskSavesDictionary.Find(key); }

    Nimbo::GameDatas datas;
    engine::Node* managerNode = nullptr;
    TaskManager* manager = nullptr;
    std::vector<std::string> log;
};

} // namespace taskstest
