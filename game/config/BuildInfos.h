#pragma once
// The build number stamped by the build, and the version line of the settings
// popup ("v1.0.0 #57").

#include <string>

namespace Nimbo {

class BuildInfos {
public:
    // Starts with the build's own number (the commit count of its checkout).
    BuildInfos();

    const std::string& GetBuildVersionNumber() const { return m_buildVersionNumber; }
    void SetBuildVersionNumber(std::string version) { m_buildVersionNumber = std::move(version); }
    // The running application's version, not the stored copy.
    static std::string GetApplicationVersion();
    void SetApplicationVersion() { m_appVersion = GetApplicationVersion(); }
    const std::string& appVersion() const { return m_appVersion; }

    std::string PrintableBuildInfos() const { return "v" + GetApplicationVersion() + " #" + m_buildVersionNumber; }

private:
    std::string m_appVersion;
    std::string m_buildVersionNumber;
};

} // namespace Nimbo
