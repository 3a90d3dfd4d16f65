// Watches the steps of durable writes through the layer's hook: the steps taken on paths under a
// folder, by kind and file name, and one step that is made to fail.
#pragma once

#include <string>
#include <vector>

#include "Platform/Win32/Windows.h"

class DurableSteps {
public:
  explicit DurableSteps(std::string strFolder) : m_strFolder(std::move(strFolder)) {
    Win32FileTestHooks::SetStepHook([this](Win32FileStep Step, const char* szPath) { return OnStep(Step, szPath); });
  }
  ~DurableSteps() { Win32FileTestHooks::SetStepHook(nullptr); }
  DurableSteps(const DurableSteps&) = delete;
  DurableSteps& operator=(const DurableSteps&) = delete;

  // Steps as "flush <name>", "move <name>" and "flush folder <name>" (the last component).
  const std::vector<std::string>& Steps() const { return m_Steps; }
  // Makes the nth step from now under the folder fail (0 for the next); -1 fails none.
  void FailStep(int nStep) {
    m_Steps.clear();
    m_nFailing = nStep;
  }

private:
  bool OnStep(Win32FileStep Step, const char* szPath) {
    const std::string strPath = szPath;
    if (strPath.compare(0, m_strFolder.size(), m_strFolder) != 0) return true;
    static const char* const kKinds[] = {"flush ", "move ", "flush folder "};
    m_Steps.push_back(kKinds[Step] + strPath.substr(strPath.find_last_of('/') + 1));
    return static_cast<int>(m_Steps.size()) - 1 != m_nFailing;
  }

  std::string m_strFolder;
  std::vector<std::string> m_Steps;
  int m_nFailing = -1;
};
