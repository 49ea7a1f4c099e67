/*
 * Checks how sound settings travel between three places: the record in memory, the mixer's
 * parameters in decibels and the saved file. The fixture needs no running engine; it builds its
 * own mixer with the four volume parameters and points the data directory at a temporary folder.
 * Tests change one of the three places, call one operation and look at the other two. The override
 * flag governs both applying and loading, while AutoSave decides whether applying also writes the
 * file.
 */
#include "game/sound/SaveLoadAudioSettings.h"
#include "game/sound/SoundManagerSettingsInfo.h"

#include "engine/core/Log.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Nimbo;
using engine::audio::Mixer;
namespace fs = std::filesystem;

namespace {

// The complete expected file in lowercase hex, in the same form that Hex produces. Any change in
// how a default record is written, even one that still loads, makes the comparison fail.
constexpr const char* kDefaultRecordHex =
    "0001000000ffffffff01000000000000000c0200000009536861726466616c6c05010000001a4e696d626f2e536f756e"
    "644d616e6167657253657474696e677313000000154f766572726964654d6978657253657474696e6773154d61737465"
    "72566f6c756d65506172616d65746572144d75736963566f6c756d65506172616d6574657212536678566f6c756d6550"
    "6172616d65746572115549566f6c756d65506172616d657465720c4d6173746572566f6c756d65084d61737465724f6e"
    "114d757465644d6173746572566f6c756d650b4d75736963566f6c756d65074d757369634f6e104d757465644d757369"
    "63566f6c756d6509536678566f6c756d65055366784f6e0e4d75746564536678566f6c756d65085549566f6c756d6504"
    "55494f6e0d4d757465645549566f6c756d65084175746f4c6f6164084175746f53617665000101010100000000000000"
    "00000000000000010b010b0b010b0b010b0b010b0101020000000106030000000c4d6173746572566f6c756d65060400"
    "00000b4d75736963566f6c756d65060500000009536678566f6c756d650606000000085549566f6c756d650000803f01"
    "000000000000803f01000000000000803f01000000000000803f010000000001000b";

// Writes the high half of each byte first, so 0xA7 becomes "a7".
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty vector, so a
// comparison with real content fails and nothing is thrown.
std::vector<std::uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundSettingsRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/shardfall-sound-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        engine::Paths::SetDataDir(m_dir);

        // Master is made first because the other groups take it as their parent; the loop then
        // reuses it and does not create a second one.
        auto master = mixer.CreateGroup("Master");
        for (const char* name : {"Master", "Music", "Sfx", "UI"}) {
            // The conversion to std::string matters: comparing two char pointers would compare
            // addresses, not text.
            auto group = name == std::string("Master") ? master : mixer.CreateGroup(name, master);
            // Gives MasterVolume, MusicVolume, SfxVolume and UIVolume, the parameter names that a
            // default record refers to.
            mixer.ExposeParameter(std::string(name) + "Volume", group);
        }
        info.TargetAudioMixer = &mixer;
    }
    void TearDown() override
    {
        engine::Paths::ResetDataDir();
        fs::remove_all(m_dir);
    }

    float Db(const char* parameter) const
    {
        float dB = 12345.f;
        EXPECT_TRUE(mixer.GetFloat(parameter, dB)) << parameter;
        return dB;
    }
    fs::path File() const { return m_dir / "SavedData" / "SoundManager" / "sound.settings"; }
    void WriteFile(const std::vector<std::uint8_t>& bytes) const
    {
        ASSERT_TRUE(engine::WriteFileAtomically(File(), bytes));
    }

    // Finds copies by their name prefix, as the rest of the name varies. The folder is tested
    // first because directory_iterator throws when it does not exist.
    std::vector<fs::path> DamagedCopies() const
    {
        std::vector<fs::path> copies;
        if (!fs::exists(File().parent_path())) return copies;
        for (const auto& entry : fs::directory_iterator(File().parent_path()))
            if (entry.path().filename().string().starts_with("sound.settings.damaged-")) copies.push_back(entry.path());
        return copies;
    }

    fs::path m_dir;
    // Declared before info, which keeps a pointer to it, so the mixer is destroyed last.
    Mixer mixer;
    SoundManagerSettingsInfo info;
};

} // namespace

TEST(SoundSettingsVolume, ConversionsBetweenLinearAndDecibels)
{
    SoundManagerSettingsInfo info;
    struct Case {
        float linear;
        float dB;
    };
    for (Case c : {Case{1.f, 0.f}, Case{0.5f, -6.0206f}, Case{0.0001f, -80.f}, Case{10.f, 20.f}, Case{0.1f, -20.f}}) {
        EXPECT_NEAR(info.NormalizedToMixerVolume(c.linear), c.dB, 1e-3f) << c.linear;
        EXPECT_NEAR(info.MixerVolumeToNormalized(c.dB), c.linear, c.linear * 1e-4f) << c.dB;
    }
}

TEST_F(SoundSettingsRecord, SetTrackVolumeStoresAndWritesDecibels)
{
    // Zero has no finite decibel value, so the volume is raised to 0.0001, which is -80 dB.
    info.SetTrackVolume(SoundManagerTracks::Music, 0.f);
    EXPECT_FLOAT_EQ(info.Settings.MusicVolume, 0.0001f);
    EXPECT_NEAR(Db("MusicVolume"), -80.f, 1e-4f);

    // A negative volume ends at the same floor as zero.
    info.SetTrackVolume(SoundManagerTracks::Music, -3.f);
    EXPECT_FLOAT_EQ(info.Settings.MusicVolume, 0.0001f);

    info.SetTrackVolume(SoundManagerTracks::Music, 0.5f);
    EXPECT_FLOAT_EQ(info.Settings.MusicVolume, 0.5f);
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_NEAR(info.GetTrackVolume(SoundManagerTracks::Music), 0.5f, 1e-5f);
    // Setting one track leaves its neighbours where they were.
    EXPECT_FLOAT_EQ(Db("SfxVolume"), 0.f);

    // A track number outside the enumeration has to be tolerated without a crash.
    info.SetTrackVolume(static_cast<SoundManagerTracks>(7), 0.5f);
    EXPECT_FALSE(fs::exists(File())); // AutoSave is off
}

TEST_F(SoundSettingsRecord, GetTrackVolumesReadsTheMixerBack)
{
    mixer.SetFloat("MasterVolume", -20.f);
    mixer.SetFloat("UIVolume", -6.0206f);
    info.GetTrackVolumes();
    EXPECT_NEAR(info.Settings.MasterVolume, 0.1f, 1e-5f);
    EXPECT_NEAR(info.Settings.UIVolume, 0.5f, 1e-5f);
    // This parameter was not touched and still stands at 0 dB, which reads back as a linear 1.
    EXPECT_NEAR(info.Settings.MusicVolume, 1.f, 1e-6f);
}

// A track that is off is written as -80 dB while its stored volume stays as it was. That is why
// Music, stored as 0.1, returns at -20 dB once it is switched on again.
TEST_F(SoundSettingsRecord, ApplyTrackVolumesSilencesTracksThatAreOff)
{
    info.Settings.MasterVolume = 0.5f;
    info.Settings.MusicVolume = 0.1f;
    info.Settings.MusicOn = false;
    info.Settings.AutoSave = true;
    info.ApplyTrackVolumes();
    EXPECT_NEAR(Db("MasterVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.f);
    EXPECT_FLOAT_EQ(Db("SfxVolume"), 0.f);
    // Nothing here saves explicitly; the file exists because AutoSave was on during the apply.
    EXPECT_TRUE(fs::exists(File()));

    info.Settings.MusicOn = true;
    info.ApplyTrackVolumes();
    EXPECT_NEAR(Db("MusicVolume"), -20.f, 1e-3f);
}

// AutoSave is on and the Sfx values differ from the mixer, so an apply that ignored the override
// flag would show up both in the mixer and on disk.
TEST_F(SoundSettingsRecord, ApplyTrackVolumesWithoutOverrideDoesNothing)
{
    info.Settings.OverrideMixerSettings = false;
    info.Settings.AutoSave = true;
    info.Settings.SfxVolume = 0.1f;
    info.Settings.SfxOn = false;
    info.ApplyTrackVolumes();
    EXPECT_FLOAT_EQ(Db("SfxVolume"), 0.f);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SoundSettingsRecord, FileBytesOfTheDefaultRecord)
{
    info.SaveSoundSettings();
    EXPECT_EQ(Hex(ReadAll(File())), kDefaultRecordHex);
    // The write goes through a temporary file, so the folder is listed to see that just the final
    // name remains.
    for (const auto& entry : fs::directory_iterator(File().parent_path()))
        EXPECT_EQ(entry.path().filename(), "sound.settings") << "a temporary file was left behind";
}

TEST_F(SoundSettingsRecord, SaveThenLoadRoundTrips)
{
    SoundManagerSettings& s = info.Settings;
    s.MasterVolume = 0.25f;
    s.MusicVolume = 0.0001f;
    s.MusicOn = false;
    s.MutedMusicVolume = -12.5f;
    // The ü takes two bytes in UTF-8, so a length counted in characters instead of bytes would
    // break the name on reading.
    s.UIVolumeParameter = "Menü Volume";
    s.AutoSave = true;
    info.SaveSoundSettings();

    // Loads into a separate record, so the comparison is with what was on disk and not with the
    // object that was saved.
    auto loaded = SaveLoadAudioSettings::Load("sound.settings");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, s);
}

// One call does both halves: the record is replaced by the stored one, and the mixer follows it,
// including -80 dB for the track that is off.
TEST_F(SoundSettingsRecord, LoadReplacesTheRecordAndApplies)
{
    SoundManagerSettings stored;
    stored.MusicVolume = 0.5f;
    stored.SfxOn = false;
    SaveLoadAudioSettings::Save(stored, "sound.settings");

    info.LoadSoundSettings();
    EXPECT_EQ(info.Settings, stored);
    EXPECT_NEAR(Db("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Db("SfxVolume"), -80.f);
}

// The stored record has the override flag on by default. A flag that is still false after loading
// therefore shows that nothing was taken from the file.
TEST_F(SoundSettingsRecord, LoadWithoutOverrideIgnoresTheFile)
{
    SoundManagerSettings stored;
    stored.MusicVolume = 0.5f;
    SaveLoadAudioSettings::Save(stored, "sound.settings");
    info.Settings.OverrideMixerSettings = false;
    info.LoadSoundSettings();
    EXPECT_FLOAT_EQ(info.Settings.MusicVolume, 1.f);
    EXPECT_FALSE(info.Settings.OverrideMixerSettings);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.f);
}

TEST_F(SoundSettingsRecord, LoadedParameterNamesRedirectWrites)
{
    mixer.ExposeParameter("ThemeVolume", mixer.FindGroup("Music"));
    // A group of its own, not under Music, so a write to the redirected parameter cannot be
    // mistaken for one to MusicVolume.
    mixer.ExposeParameter("AltMusic", mixer.CreateGroup("Alt"));
    SoundManagerSettings stored;
    stored.MusicVolumeParameter = "AltMusic";
    SaveLoadAudioSettings::Save(stored, "sound.settings");

    info.LoadSoundSettings();
    info.SetTrackVolume(SoundManagerTracks::Music, 0.5f);
    EXPECT_NEAR(Db("AltMusic"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.f);
    EXPECT_EQ(info.Settings.MusicVolumeParameter, "AltMusic");
}

// Having no file is the normal state before the first save, so it keeps the values already in
// memory and logs no error.
TEST_F(SoundSettingsRecord, MissingFileKeepsTheAuthoredRecord)
{
    engine::LogCapture log;
    info.Settings.MusicVolume = 0.3f;
    info.LoadSoundSettings();
    EXPECT_FLOAT_EQ(info.Settings.MusicVolume, 0.3f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SoundSettingsRecord, DamagedFilesAreReportedAndIgnored)
{
    const auto good = engine::nrbf::WriteClassRoot(SoundManagerSettings{}.ToRecord());
    // Starts from a valid record, applies one edit and serialises it, so each such case is damaged
    // in exactly one way.
    auto record = [](auto edit) {
        auto r = SoundManagerSettings{}.ToRecord();
        edit(r);
        return engine::nrbf::WriteClassRoot(r);
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Text that the error message has to contain besides the file's path.
        const char* reason;
    };
    // The edits rely on the member order of ToRecord: AutoSave is last, MasterVolume has index 5
    // and MusicVolume index 8. Adding or moving members means adjusting these. The NaN case has
    // the right type, so it is caught by a check on the value; the last case is one byte over the
    // size limit.
    const Case cases[] = {
        {"empty", {}, "invalid binary stream"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 200), "invalid binary stream"},
        {"random", std::vector<std::uint8_t>(300, 0xA7), "invalid binary stream"},
        {"string root", engine::nrbf::WriteStringRoot("{}"), "invalid binary stream"},
        {"other class", record([](auto& r) { r.className = "Nimbo.GameDatas"; }), "Nimbo.GameDatas"},
        {"missing member", record([](auto& r) { r.members.pop_back(); }), "AutoSave"},
        {"wrong type", record([](auto& r) { r.members[5].value = std::string("loud"); }), "MasterVolume"},
        {"not a number", record([](auto& r) { r.members[8].value = std::nanf(""); }), "MusicVolume"},
        {"too large", std::vector<std::uint8_t>(SaveLoadAudioSettings::kMaxFileBytes + 1, 0), "sound.settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left its copy behind; removing it lets the check below expect exactly
        // one.
        for (const auto& copy : DamagedCopies()) fs::remove(copy);
        WriteFile(c.bytes);
        engine::LogCapture log;
        // Differs from the default of 1, so a load that replaced the record, even with defaults,
        // would be noticed.
        info.Settings.SfxVolume = 0.7f;
        info.LoadSoundSettings();
        EXPECT_FLOAT_EQ(info.Settings.SfxVolume, 0.7f);
        EXPECT_FLOAT_EQ(Db("SfxVolume"), 0.f);
        // Stops here when nothing was logged, since the next line takes the last record.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        const std::string& message = log.records().back().message;
        EXPECT_NE(message.find(File().string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;

        // The next settings change writes the file; the damaged one stays beside it.
        info.SaveSoundSettings();
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // The original bytes survive unchanged, so setting a file aside loses no data.
        EXPECT_EQ(ReadAll(copies[0]), c.bytes);
        // The message dates from the load, so it must already have named the place where the copy
        // is found now.
        EXPECT_NE(message.find("moved to " + copies[0].string()), std::string::npos) << message;
        EXPECT_TRUE(SaveLoadAudioSettings::Load("sound.settings").has_value());
    }
}

// Memory and mixer keep their values after the reset, and the folder stays too. The second call at
// the end has no file to find and must still be harmless.
TEST_F(SoundSettingsRecord, ResetDeletesTheFileOnly)
{
    info.Settings.UIVolume = 0.5f;
    info.ApplyTrackVolumes();
    info.SaveSoundSettings();
    ASSERT_TRUE(fs::exists(File()));
    info.ResetSoundSettings();
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(fs::exists(File().parent_path()));
    EXPECT_FLOAT_EQ(info.Settings.UIVolume, 0.5f);
    EXPECT_NEAR(Db("UIVolume"), -6.0206f, 1e-3f);
    info.ResetSoundSettings(); // nothing left to delete
}

TEST_F(SoundSettingsRecord, DeleteSaveFolderKeepsWhatLinksPointAt)
{
    info.SaveSoundSettings();
    const fs::path folder = File().parent_path();
    fs::create_directories(folder / "nested" / "deeper");
    std::ofstream(folder / "nested" / "deeper" / "old.settings") << "x";
    // A read-only file deep in the tree checks that deletion does not stop at it. The stream above
    // was a temporary, already closed, so its content is written by now.
    fs::permissions(folder / "nested" / "deeper" / "old.settings", fs::perms::owner_read);
    const fs::path outside = m_dir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    // Deleting has to remove the link itself; following it would empty a folder outside the save
    // folder.
    fs::create_directory_symlink(outside, folder / "link");

    SaveLoadAudioSettings::DeleteSaveFolder();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // With the folder already gone, a second call has to do nothing.
    SaveLoadAudioSettings::DeleteSaveFolder();
}

TEST_F(SoundSettingsRecord, ASaveThatKeepsFailingIsReportedOnce)
{
    // A plain file under the folder's name keeps the directory from being created, so each save
    // below fails.
    std::ofstream(m_dir / "SavedData") << "in the way";
    engine::LogCapture log;
    // Save is called without an object, so the fact that the failure was already reported has to
    // be kept between calls.
    for (int i = 0; i < 3; ++i) SaveLoadAudioSettings::Save(info.Settings, "sound.settings");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
