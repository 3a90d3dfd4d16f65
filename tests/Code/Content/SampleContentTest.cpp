// The sample holds together: every file name that Game.ini, the file-name table, the records, the
// scene and text-tree files and the scripts name is resolved the way its loader resolves it (which
// folder, which source) and loaded by the engine's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TextLeaf.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/LightMan/XC_LightMan.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "tests/Code/Ui/WidgetFixture.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Names that later work brings, each with the issue that brings it: a name, or a folder prefix
// ending in '\'.  The list only shrinks.
struct XS_Later {
  const char* szName;
  int nIssue;
};
const XS_Later kLaterWork[] = {
    {"Arrow.ant", 47},  // the battle scene controller's arrow (game file 152)
    {"WorldMap\\", 44},  // the world map's parts
};

bool IsLaterWork(const std::string& strName) {
  return std::any_of(std::begin(kLaterWork), std::end(kLaterWork),
                     [&](const XS_Later& Later) { return strName.rfind(Later.szName, 0) == 0; });
}

std::string Lower(std::string str) {
  std::transform(str.begin(), str.end(), str.begin(), [](unsigned char c) { return std::tolower(c); });
  return str;
}

std::string Extension(const std::string& strName) {
  const size_t nDot = strName.rfind('.');
  return nDot == std::string::npos ? "" : Lower(strName.substr(nDot + 1));
}

bool NamesAFile(const std::string& strValue) {
  static const std::set<std::string> kExtensions = {"ant", "bmp", "tga", "png", "jpg", "dds", "x",   "wav",
                                                    "ogg", "mid", "txt", "se",  "sce", "lua", "avi", "mpg"};
  return strValue.find(' ') == std::string::npos && kExtensions.count(Extension(strValue)) != 0;
}

// Where a loader looks for a name.
enum XE_Source {
  CS_GameData,    // the game-data file wrapper: text trees, scenes, scene elements
  CS_Script,      // the Lua scripts: "script\" of the static data
  CS_Animation,   // the animation manager: Ani, its pictures in AniTexture, its sounds in Wave
  CS_Texture,     // the texture manager: Texture
  CS_XFile,       // the X-file manager: XFile
  CS_GameFolder,  // the game folder itself: music, the game's own pictures
};

const char* SourceName(XE_Source eSource) {
  static const char* const kNames[] = {"GameData", "Data\\StaticData\\script", "Ani", "Texture", "XFile", "game folder"};
  return kNames[eSource];
}

// Resolves and loads names against one game folder and reports what fails.
class ContentCheck {
public:
  ContentCheck(const std::string& strGame, HWND hWnd) : m_strGame(strGame) {
    m_pGameData.reset(Com_OpenFileWrapper((strGame + "GameData").c_str(), TRUE));
    m_pStaticData.reset(Com_OpenFileWrapper((strGame + "Data\\StaticData").c_str(), TRUE));
    m_pGameFolder.reset(Com_OpenFileWrapper(strGame.c_str(), TRUE));
    m_Packs.Init(strGame.c_str());
    m_Sounds.Init(hWnd, (strGame + "Wave").c_str());
    m_Images.Init(m_Packs.OpenPackFile("AniTexture"), 256, 16, TRUE);
    m_Animations.Init(m_Packs.OpenPackFile("Ani"), &m_Images, &m_Sounds);
    m_Textures.Init(m_Packs.OpenPackFile("Texture"));
    m_pXFiles.reset(Com_OpenFileWrapper((strGame + "XFile").c_str(), TRUE));
    m_pAnimationFiles.reset(Com_OpenFileWrapper((strGame + "Ani").c_str(), TRUE));
    m_pTextureFiles.reset(Com_OpenFileWrapper((strGame + "Texture").c_str(), TRUE));
  }
  ~ContentCheck() {
    m_Animations.Fini();
    m_Images.Fini();
    m_Textures.Fini();
    m_Sounds.Fini();
  }

  // Everything the sample names, from its roots.
  void CheckAll() {
    CheckGameIni();
    CheckFileNameTable();
    CheckTextTree(CS_GameData, "GameBeginConfig.txt", "the title");
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(m_strGame + "Data")) {
      if (Entry.is_regular_file() && Extension(Entry.path().string()) == "csv") CheckRecords(Entry.path());
    }
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(m_strGame + "GameData")) {
      if (!Entry.is_regular_file()) continue;
      const std::string strName = fs::relative(Entry.path(), m_strGame + "GameData").string();
      const std::string strExtension = Extension(strName);
      if (strExtension == "se" || strExtension == "sce" || strName.rfind("Particle", 0) == 0 || strName.rfind("Scene", 0) == 0 ||
          strName.rfind("script", 0) == 0) {
        CheckTextTree(CS_GameData, BackSlashed(strName), "GameData");
      }
    }
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(m_strGame + "Data/StaticData/script")) {
      if (Entry.is_regular_file()) CheckScript(Entry.path());
    }
  }

  const std::vector<std::string>& Problems() const { return m_Problems; }
  // Names left for later work that the sample named.
  const std::set<std::string>& Later() const { return m_Later; }

  // A name from a place, looked for where its loader looks: false (noted) when it is not there or
  // does not load.
  bool Check(XE_Source eSource, const std::string& strName, const std::string& strFrom) {
    const std::string strKey = std::to_string(eSource) + strName;
    if (!m_Checked.insert(strKey).second) return true;
    const std::string strFailure = Load(eSource, strName);
    if (strFailure.empty()) return true;
    if (IsLaterWork(strName)) {
      m_Later.insert(strName);
      return true;
    }
    m_Problems.push_back(strFrom + ": \"" + strName + "\" (" + SourceName(eSource) + ") " + strFailure);
    return false;
  }

private:
  static std::string BackSlashed(std::string str) {
    std::replace(str.begin(), str.end(), '/', '\\');
    return str;
  }

  // Why the name does not load; empty when it does.
  std::string Load(XE_Source eSource, const std::string& strName) {
    switch (eSource) {
      case CS_GameData:
        return LoadTree(m_pGameData.get(), strName, nullptr);
      case CS_Script:
        return Exists(m_pStaticData.get(), "script\\" + strName) ? "" : "is not there";
      case CS_Animation:
        if (!Exists(m_pAnimationFiles.get(), strName)) return "is not there";
        // Pictures load after the animation, in the frames that follow; here all at once.
        return Reported([&] {
          const bool bLoaded = m_Animations.GetAnimationObject(strName.c_str()) != nullptr;
          XC_AnimationPic::LoadAnimationPicAll();
          return bLoaded;
        });
      case CS_Texture:
        if (!Exists(m_pTextureFiles.get(), strName)) return "is not there";
        return Reported([&] { return m_Textures.GetTexture(strName.c_str()) != nullptr; });
      case CS_XFile:
        return Exists(m_pXFiles.get(), strName) ? "" : "is not there";
      case CS_GameFolder:
        return LoadMedia(strName);
    }
    return "has no loader";
  }

  static bool Exists(IFileWrapper* pFiles, const std::string& strName) {
    return pFiles && pFiles->IsFileExist(strName.c_str());
  }

  // A text tree of the file wrapper, walked for the names it holds when asked.
  std::string LoadTree(IFileWrapper* pFiles, const std::string& strName, XC_TextTree* pTree) {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    if (!pFiles || FAILED(pFiles->GetFileMemory(strName.c_str(), &pBuffer, &dwSize)) || !pBuffer) return "is not there";
    XC_TextTree Tree;
    const HRESULT hr = (pTree ? pTree : &Tree)->LoadMem(pBuffer, dwSize);
    delete[] pBuffer;
    return SUCCEEDED(hr) ? "" : "does not load as a text tree";
  }

  // Music and the game's own pictures: there, and of the kind their name says.
  std::string LoadMedia(const std::string& strName) {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    if (!m_pGameFolder || FAILED(m_pGameFolder->GetFileMemory(strName.c_str(), &pBuffer, &dwSize)) || !pBuffer) {
      return "is not there";
    }
    const std::string strHead(reinterpret_cast<const char*>(pBuffer), std::min<DWORD>(dwSize, 4));
    delete[] pBuffer;
    static const std::map<std::string, std::string> kMagic = {{"ogg", "OggS"}, {"wav", "RIFF"}, {"mid", "MThd"}, {"bmp", "BM"}};
    const auto It = kMagic.find(Extension(strName));
    if (It != kMagic.end() && strHead.rfind(It->second, 0) != 0) return "is not a ." + It->first + " file";
    return "";
  }

  // A manager's load: it must give the object without a report (a missing picture of an animation
  // is reported and stood in for).
  static std::string Reported(const std::function<bool()>& LoadIt) {
    TestSupport::ReportLog Log;
    const bool bLoaded = LoadIt();
    if (!bLoaded) return "is not there";
    return Log.Text().empty() ? "" : "loads with a report: " + Log.Text();
  }

  void CheckGameIni() {
    XC_TextTree Ini;
    ASSERT_EQ(Ini.LoadFile((m_strGame + "Game.ini").c_str()), S_OK);
    for (int i = 0; i < Ini.GetChildNodeCount(); ++i) {
      const XC_TextNode* pSection = Ini.GetChildNode(i);
      const XC_TextLeaf* pPath = pSection->FindLeaf("szPath");
      if (pPath && !fs::is_directory(m_strGame + pPath->GetValue())) {
        m_Problems.push_back(std::string("Game.ini: folder \"") + pPath->GetValue() + "\" is not there");
      }
      // The font files (szFontFile ...) are made from the texts by tools/make_sample_fonts.sh.
    }
  }

  // The file-name table's entries, each where the code that asks for its number loads it.
  void CheckFileNameTable() {
    XC_TextTree Table;
    ASSERT_EQ(LoadTree(m_pGameData.get(), "GameFileName.txt", &Table), "");
    for (int nID = 0; nID < Table.GetLeafCount(); ++nID) {
      const std::string strName = Table.GetLeaf(nID)->GetValue();
      if (strName == "none") continue;
      const std::string strFrom = "GameFileName.txt entry " + std::to_string(nID);
      const std::string strExtension = Extension(strName);
      if (strExtension == "ant") Check(CS_Animation, strName, strFrom);
      else if (strExtension == "ogg" || strExtension == "wav" || strExtension == "mid") Check(CS_GameFolder, strName, strFrom);
      else CheckTextTree(CS_GameData, strName, strFrom);
    }
  }

  // A text tree and every name its leaves hold: animations, pictures, meshes, sounds and other
  // text trees of the game data.
  void CheckTextTree(XE_Source eSource, const std::string& strName, const std::string& strFrom) {
    XC_TextTree Tree;
    if (!Check(eSource, strName, strFrom) || LoadTree(m_pGameData.get(), strName, &Tree) != "") return;
    CheckLeaves(&Tree, strName);
  }

  void CheckLeaves(const XC_TextNode* pNode, const std::string& strFrom) {
    for (int i = 0; i < pNode->GetLeafCount(); ++i) {
      std::istringstream Values(pNode->GetLeaf(i)->GetValue() ? pNode->GetLeaf(i)->GetValue() : "");
      std::string strValue;
      while (Values >> strValue) {
        if (NamesAFile(strValue)) CheckNamedInTree(strValue, strFrom);
      }
    }
    for (int i = 0; i < pNode->GetChildNodeCount(); ++i) CheckLeaves(pNode->GetChildNode(i), strFrom);
  }

  void CheckNamedInTree(const std::string& strName, const std::string& strFrom) {
    const std::string strExtension = Extension(strName);
    if (strExtension == "ant") Check(CS_Animation, strName, strFrom);
    else if (strExtension == "x") Check(CS_XFile, strName, strFrom);
    else if (strExtension == "ogg" || strExtension == "wav" || strExtension == "mid") Check(CS_GameFolder, strName, strFrom);
    else if (strExtension == "txt" || strExtension == "se" || strExtension == "sce") CheckTextTree(CS_GameData, strName, strFrom);
    else Check(CS_Texture, strName, strFrom);
  }

  // A record table: each column's names, by what the column holds.  Script columns name Lua files
  // of the script folder, icons the texture folder; the others resolve by kind as in the text trees,
  // pictures in the game folder.
  void CheckRecords(const fs::path& Path) {
    const std::string strFrom = fs::relative(Path, m_strGame).string();
    std::istringstream Lines(TestSupport::ReadFile(Path.string()));
    std::string strLine;
    std::vector<std::string> Columns;
    bool bHeader = false;
    int32_t nThingKind = 0;
    while (std::getline(Lines, strLine)) {
      if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
      const std::vector<std::string> Cells = Split(strLine);
      if (strLine.empty()) {
        bHeader = false;
      } else if (Cells.size() == 1 && !bHeader && Columns.empty()) {
        bHeader = true;  // a table's name; its column names follow
        nThingKind = ThingKind(Path, Cells[0]);
      } else if (bHeader) {
        Columns = Cells;
        bHeader = false;
      } else {
        CheckThingIcon(nThingKind, Cells, strFrom);
        for (size_t i = 0; i < Cells.size(); ++i) {
          if (!NamesAFile(Cells[i])) continue;
          const std::string strColumn = i < Columns.size() ? Columns[i] : "";
          if (strColumn.find("Script") != std::string::npos) Check(CS_Script, Cells[i], strFrom + " " + strColumn);
          else if (strColumn == "strIcon") Check(CS_Texture, Cells[i], strFrom + " " + strColumn);
          else if (Extension(Cells[i]) == "bmp" || Extension(Cells[i]) == "tga") Check(CS_GameFolder, Cells[i], strFrom + " " + strColumn);
          else CheckNamedInTree(Cells[i], strFrom + " " + strColumn);
        }
      }
      if (strLine.empty()) Columns.clear();
    }
  }

  // The kind of the things a table of the thing folder holds, by its name; 0 for other tables.
  static int32_t ThingKind(const fs::path& Path, const std::string& strTable) {
    static const char* const kTables[TK_Max] = {"weapon",     "armor",      "crystalred", "crystalblue",
                                                "emblemred",  "emblemgreen", "emblemblue", "title",
                                                "cookbook",   "item",       "bait",       "keyitem"};
    if (Path.parent_path().filename() != "thing") return 0;
    const auto* pTable = std::find(std::begin(kTables), std::end(kTables), strTable);
    return pTable == std::end(kTables) ? 0 : static_cast<int32_t>(pTable - std::begin(kTables)) + TK_Weapon;
  }

  // A thing's icon is named by its kind and id, as the lists and the party's pages show it.
  void CheckThingIcon(int32_t nThingKind, const std::vector<std::string>& Cells, const std::string& strFrom) {
    if (nThingKind == 0 || Cells.empty() || Cells[0].empty() || !std::isdigit(static_cast<unsigned char>(Cells[0][0])))
      return;
    const char* szIcon = XC_DataThingManager::GetIconFileName(nThingKind, std::stoi(Cells[0]));
    if (szIcon) Check(CS_Texture, szIcon, strFrom + " icon of " + Cells[0]);
  }

  static std::vector<std::string> Split(const std::string& strLine) {
    std::vector<std::string> Cells;
    std::istringstream In(strLine);
    std::string strCell;
    while (std::getline(In, strCell, ',')) Cells.push_back(strCell);
    return Cells;
  }

  // A Lua script's quoted names that are files of the script folder or of the game.
  void CheckScript(const fs::path& Path) {
    const std::string strFrom = fs::relative(Path, m_strGame).string();
    const std::string strText = TestSupport::ReadFile(Path.string());
    for (size_t nOpen = strText.find('"'); nOpen != std::string::npos; nOpen = strText.find('"', nOpen + 1)) {
      const size_t nClose = strText.find('"', nOpen + 1);
      if (nClose == std::string::npos) break;
      std::string strName = strText.substr(nOpen + 1, nClose - nOpen - 1);
      nOpen = nClose;
      size_t nEscape;
      while ((nEscape = strName.find("\\\\")) != std::string::npos) strName.erase(nEscape, 1);
      if (!NamesAFile(strName)) continue;
      // Dialogue scenes are game data; other texts are scripts.
      if (strName.rfind("Dialogue\\", 0) == 0) Check(CS_GameData, strName, strFrom);
      else if (Extension(strName) == "txt" || Extension(strName) == "lua") Check(CS_Script, strName, strFrom);
      else CheckNamedInTree(strName, strFrom);
    }
  }

  std::string m_strGame;
  std::unique_ptr<IFileWrapper> m_pGameData;
  std::unique_ptr<IFileWrapper> m_pStaticData;
  std::unique_ptr<IFileWrapper> m_pGameFolder;
  std::unique_ptr<IFileWrapper> m_pXFiles;
  std::unique_ptr<IFileWrapper> m_pAnimationFiles;
  std::unique_ptr<IFileWrapper> m_pTextureFiles;
  XC_PackFileManager m_Packs;
  XC_SoundManager m_Sounds;
  XC_2DTextureManager m_Images;
  XC_AnimationManager m_Animations;
  XC_TextureManager m_Textures;
  std::set<std::string> m_Checked;
  std::vector<std::string> m_Problems;
  std::set<std::string> m_Later;
};

std::string Joined(const std::vector<std::string>& Lines) {
  std::string str;
  for (const std::string& strLine : Lines) str += strLine + "\n";
  return str;
}

class SampleContentTest : public WidgetTest::WidgetScreenTest {};

TEST_F(SampleContentTest, EveryNamedFileIsThereAndLoads) {
  ContentCheck Check(TestSupport::FixturePath("../../sample/"), m_hWnd);
  Check.CheckAll();
  EXPECT_EQ(Joined(Check.Problems()), "");
  // Every name of the later-work list is still named and still missing: a name that came, or
  // is no longer named, leaves the list.
  for (const XS_Later& Later : kLaterWork) {
    const bool bNamed = std::any_of(Check.Later().begin(), Check.Later().end(),
                                    [&](const std::string& strName) { return strName.rfind(Later.szName, 0) == 0; });
    EXPECT_TRUE(bNamed) << Later.szName << " (issue " << Later.nIssue << ") is not missing any more: take it off the list";
  }
}

// A file that the content names, removed from a copy of the sample: the check names it.
TEST_F(SampleContentTest, AFileRemovedFromACopyIsFound) {
  struct Case {
    const char* szRemoved;
    const char* szReported;
  };
  const Case kCases[] = {
      {"GameData/PersonPose.txt", "GameFileName.txt entry 53: \"PersonPose.txt\" (GameData) is not there"},
      {"Ani/Begin/NewGame.ant", "GameBeginConfig.txt: \"Begin\\NewGame.ant\" (Ani) is not there"},
      {"AniTexture/Begin/Title0.bmp", "\"Begin\\Title.ant\" (Ani)"},
      {"Texture/cursor.bmp", "\"cursor.bmp\" (Texture)"},
      {"Music/Town.ogg", "city.csv strMusicFile: \"Music\\Town.ogg\" (game folder) is not there"},
  };
  for (const Case& c : kCases) {
    TestSupport::TempFolder Copy;
    TestSupport::CopySample(Copy.Path());
    fs::remove(Copy / c.szRemoved);
    ContentCheck Check(Copy.Path(), m_hWnd);
    Check.CheckAll();
    EXPECT_NE(Joined(Check.Problems()).find(c.szReported), std::string::npos) << c.szRemoved << "\n" << Joined(Check.Problems());
  }
}

// Every scene's lights load as they are: a section cut short, or a bulb of a kind the device has
// not, leaves the scene in the lighting it came from and reports it.
TEST_F(SampleContentTest, EverySceneLightSectionLoadsWithoutAReport) {
  const TestSupport::ReportLog Reports;
  int nSections = 0;
  for (const auto& Entry : fs::recursive_directory_iterator(TestSupport::FixturePath("../../sample/GameData"))) {
    if (Lower(Entry.path().extension().string()) != ".sce") continue;
    const std::string strText = TestSupport::ReadFile(Entry.path().string());
    XC_TextTree Tree;
    ASSERT_EQ(Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK) << Entry.path();
    XC_TextNode* pLights = Tree.FindChildNode("[LightMan]");
    if (!pLights) continue;
    ++nSections;
    XC_LightMan Lights;
    EXPECT_TRUE(Lights.LoadFromTextTree(pLights)) << Entry.path();
  }
  EXPECT_GT(nSections, 0);
  EXPECT_EQ(Reports.Text(), "");
}

// The monster house's terrain is the floor the monsters stand on, seen between them and under
// the dialogs: none of its meshes moves by an animation of its own.
TEST_F(SampleContentTest, TheMonsterHouseStandsOnStillGround) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  const std::string strText = TestSupport::ReadFile(strSample + "GameData/Scene/MonsterHouse.sce");
  XC_TextTree Tree;
  ASSERT_EQ(Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
  XC_TextNode* pEarth = Tree.FindChildNode("[Earth]");
  ASSERT_TRUE(pEarth && pEarth->GetLeafCount() > 0);
  for (int i = 0; i < pEarth->GetLeafCount(); ++i) {
    std::string strPath = pEarth->GetLeaf(i)->GetValue();
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    const std::string strMesh = TestSupport::ReadFile(strSample + "XFile/" + strPath);
    EXPECT_NE(strMesh.find("Mesh"), std::string::npos) << strPath;
    EXPECT_EQ(strMesh.find("AnimationSet"), std::string::npos) << strPath << " moves";
  }
}

// The cells of a row of a comma-separated record.
std::vector<std::string> Cells(const std::string& strRow) {
  std::vector<std::string> Found;
  std::istringstream Cut(strRow);
  for (std::string strCell; std::getline(Cut, strCell, ',');) Found.push_back(strCell);
  return Found;
}

// The text between the quotes after the key in a script, its doubled backslashes single.
std::string QuotedAfter(const std::string& strScript, const std::string& strKey) {
  const size_t nKey = strScript.find(strKey);
  if (nKey == std::string::npos) return "";
  const size_t nOpen = strScript.find('"', nKey + strKey.size());
  const size_t nClose = strScript.find('"', nOpen + 1);
  std::string strText = strScript.substr(nOpen + 1, nClose - nOpen - 1);
  for (size_t n = strText.find("\\\\"); n != std::string::npos; n = strText.find("\\\\", n + 1)) strText.erase(n, 1);
  return strText;
}

size_t Count(const std::string& strText, const std::string& strWord) {
  size_t nCount = 0;
  for (size_t n = strText.find(strWord); n != std::string::npos; n = strText.find(strWord, n + 1)) ++nCount;
  return nCount;
}

// A place of the world map that opens the town sets the town's own scene first, and that scene
// shows the place's name on the screen: each town is told by its name.
TEST_F(SampleContentTest, EachTownShowsItsPlacesNameAndNothingInItsSky) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  const auto Path = [](std::string strName) {
    std::replace(strName.begin(), strName.end(), '\\', '/');
    return strName;
  };
  std::istringstream Rows(TestSupport::ReadFile(strSample + "Data/NewGame00/map.csv"));
  std::set<std::string> Scenes;
  int nTowns = 0;
  for (std::string strRow; std::getline(Rows, strRow);) {
    const std::vector<std::string> Place = Cells(strRow.substr(0, strRow.find('\r')));
    if (Place.size() != 7 || !std::isdigit(static_cast<unsigned char>(Place[0][0]))) continue;
    const std::string strScript = TestSupport::ReadFile(strSample + "Data/StaticData/script/" + Path(Place[6]));
    if (strScript.find("ChangeProcedure( \"city\" )") == std::string::npos) continue;
    ++nTowns;
    const std::string strScene = QuotedAfter(strScript, "\"strSceneFile\"");
    ASSERT_FALSE(strScene.empty()) << Place[6] << " sets no scene";
    EXPECT_TRUE(Scenes.insert(strScene).second) << strScene << " opens two towns";
    XC_TextTree Scene;
    const std::string strText = TestSupport::ReadFile(strSample + "GameData/" + Path(strScene));
    ASSERT_EQ(Scene.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK) << strScene;
    XC_TextNode* pElements = Scene.FindChildNode("[SceneElement+]");
    ASSERT_NE(pElements, nullptr) << strScene;
    bool bNamed = false;
    for (int i = 0; i < pElements->GetLeafCount(); ++i) {
      const std::string strElement = TestSupport::ReadFile(strSample + "GameData/" + Path(pElements->GetLeaf(i)->GetValue()));
      bNamed |= strElement.find("CoordinateSystem = Screen") != std::string::npos &&
                strElement.find("Data = " + Place[2] + "\r\n") != std::string::npos;
      // Pointing at a site turns the camera to the site's place: a thing standing in the scene's
      // world would float in the town's sky.
      EXPECT_EQ(Count(strElement, "Type = "), Count(strElement, "CoordinateSystem = Screen"))
          << pElements->GetLeaf(i)->GetValue() << " stands in the town's world";
    }
    EXPECT_TRUE(bNamed) << strScene << " shows not " << TestSupport::Utf8Of(Place[2]);
  }
  EXPECT_EQ(nTowns, 2);
}

// A mission's reward is one line (the consulate's list does not wrap it): its money, then each thing
// with its count, parted by "、".
TEST_F(SampleContentTest, EveryMissionRewardCountsItsThings) {
  const std::string strPart = "、";
  std::istringstream Rows(TestSupport::ReadFile(TestSupport::FixturePath("../../sample/Data/StaticData/mission.csv")));
  int nMissions = 0;
  for (std::string strRow; std::getline(Rows, strRow);) {
    const std::vector<std::string> Mission = Cells(strRow.substr(0, strRow.find('\r')));
    if (Mission.size() < 4 || !std::isdigit(static_cast<unsigned char>(Mission[0][0]))) continue;
    ++nMissions;
    const std::string& strReward = Mission[3];
    EXPECT_EQ(strReward.find("\\n"), std::string::npos) << "mission " << Mission[0] << ": " << TestSupport::Utf8Of(strReward);
    for (size_t nAt = strReward.find(strPart); nAt != std::string::npos; nAt = strReward.find(strPart, nAt + strPart.size())) {
      const size_t nFrom = nAt + strPart.size(), nEnd = strReward.find(strPart, nFrom);
      const std::string strThing = strReward.substr(nFrom, nEnd == std::string::npos ? std::string::npos : nEnd - nFrom);
      EXPECT_TRUE(std::regex_search(strThing, std::regex(" x[0-9]+$"))) << "mission " << Mission[0] << ": " << TestSupport::Utf8Of(strThing);
    }
  }
  EXPECT_GT(nMissions, 2);
}

// The game text of the id, as the sample's table holds it.
std::string GameText(int nID) {
  std::istringstream Lines(TestSupport::ReadFile(TestSupport::FixturePath("../../sample/GameData/GameText.txt")));
  std::string strLine;
  for (int i = 0; i <= nID; ++i) EXPECT_TRUE(std::getline(Lines, strLine)) << i;
  if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
  return strLine;
}

// The system window's title button goes back to the title screen; its question (game text 43)
// says so, and does not speak of ending the game.
TEST_F(SampleContentTest, TheTitleButtonsQuestionNamesTheTitle) {
  const std::string strLine = GameText(43);
  EXPECT_NE(strLine.find("標題"), std::string::npos) << TestSupport::Utf8Of(strLine);
  EXPECT_EQ(strLine.find("結束遊戲"), std::string::npos) << TestSupport::Utf8Of(strLine);
}

// The save question (game text 40) is asked of an empty slot too: it speaks of a record that may be
// there, not of one that is, and its question mark closes the first of its two lines.
TEST_F(SampleContentTest, TheSaveQuestionHoldsForAnEmptySlot) {
  const std::string strLine = GameText(40);
  EXPECT_EQ(strLine.find("已有的記錄"), std::string::npos) << TestSupport::Utf8Of(strLine);
  EXPECT_NE(strLine.find("若"), std::string::npos) << TestSupport::Utf8Of(strLine);
  const size_t nBreak = strLine.find("\\n");
  ASSERT_NE(nBreak, std::string::npos) << TestSupport::Utf8Of(strLine);
  EXPECT_TRUE(strLine.substr(0, nBreak).ends_with("？")) << TestSupport::Utf8Of(strLine);
  EXPECT_EQ(strLine.find("\\n", nBreak + 1), std::string::npos) << TestSupport::Utf8Of(strLine);
}

// A skill used in battle shows its caption "skillname\%04d.ant": every skill of the tables has one.
TEST_F(SampleContentTest, EverySkillHasItsCaption) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  std::istringstream Rows(TestSupport::ReadFile(strSample + "Data/StaticData00/skill.csv"));
  std::string strRow;
  int nSkills = 0;
  while (std::getline(Rows, strRow)) {
    if (strRow.empty() || !std::isdigit(static_cast<unsigned char>(strRow[0]))) continue;
    ++nSkills;
    const std::string strCaption = Com_FormatString("Ani/skillname/%04d.ant", std::stoi(strRow));
    EXPECT_TRUE(fs::exists(strSample + strCaption)) << strCaption;
  }
  EXPECT_GT(nSkills, 0);
}

// The records of one table of a thing file (a line without a comma names the table), each split at
// its commas; the empty record (ID -1) left out.
std::vector<std::vector<std::string>> ThingRows(const std::string& strFile, const std::string& strTable) {
  std::istringstream Rows(TestSupport::ReadFile(strFile));
  std::vector<std::vector<std::string>> Records;
  std::string strRow, strCurrent;
  while (std::getline(Rows, strRow)) {
    if (!strRow.empty() && strRow.back() == '\r') strRow.pop_back();
    if (!strRow.empty() && strRow.find(',') == std::string::npos) strCurrent = strRow;
    if (strCurrent != strTable || strRow.empty() || !std::isdigit(static_cast<unsigned char>(strRow[0]))) continue;
    std::vector<std::string> Cells;
    std::istringstream Cut(strRow);
    for (std::string strCell; std::getline(Cut, strCell, ',');) Cells.push_back(strCell);
    Records.push_back(Cells);
  }
  return Records;
}

std::set<std::string> ThingNames(const std::string& strFile, const std::string& strTable) {
  std::set<std::string> Names;
  for (const auto& Cells : ThingRows(strFile, strTable)) Names.insert(Cells.at(1));
  return Names;
}

// A cooking ingredient is a bait-kind thing, which the cook book takes from the bait warehouse: an
// item of the same name would be a second thing a player counts apart.
TEST_F(SampleContentTest, NoThingIsBothAnItemAndABait) {
  const std::string strThings = TestSupport::FixturePath("../../sample/Data/StaticData/thing/item.csv");
  const std::set<std::string> Items = ThingNames(strThings, "item"), Baits = ThingNames(strThings, "bait");
  ASSERT_GT(Items.size(), 1u);
  ASSERT_GT(Baits.size(), 1u);
  for (const std::string& strName : Baits) {
    EXPECT_EQ(Items.count(strName), 0u) << TestSupport::Utf8Of(strName) << " is both";
  }
}

// Two emblems of one colour do different things at level 1: fitting one in place of the other
// shows a change (the abilities gained at level 1 are the eighth column).
TEST_F(SampleContentTest, NoTwoEmblemsOfAColourGiveTheSameAtLevelOne) {
  const std::string strThings = TestSupport::FixturePath("../../sample/Data/StaticData/thing/emblem.csv");
  for (const char* szTable : {"emblemred", "emblemgreen", "emblemblue"}) {
    std::map<std::string, std::string> Owners;
    const auto Records = ThingRows(strThings, szTable);
    EXPECT_GT(Records.size(), 1u) << szTable;
    for (const auto& Cells : Records) {
      const auto [At, bNew] = Owners.emplace(Cells.at(7), Cells.at(1));
      EXPECT_TRUE(bNew) << TestSupport::Utf8Of(Cells.at(1)) << " gives what " << TestSupport::Utf8Of(At->second)
                        << " gives: " << Cells.at(7);
    }
  }
}

// A crystal's second description tells what it gives in a weapon and in armour, each that it has:
// the fitting's preview shows both, and a player buys by the description.
TEST_F(SampleContentTest, EveryCrystalTellsWhatItGivesInAWeaponAndInArmour) {
  const std::string strThings = TestSupport::FixturePath("../../sample/Data/StaticData/thing/crystal.csv");
  for (const char* szTable : {"crystalred", "crystalblue"}) {
    const auto Records = ThingRows(strThings, szTable);
    EXPECT_GT(Records.size(), 1u) << szTable;
    for (const auto& Cells : Records) {
      const std::string& strTells = Cells.at(3);
      const struct {
        const std::string& strAbilities;
        const char* szHeading;
      } kSides[] = {{Cells.at(7), "武器："}, {Cells.at(8), "防具："}};
      for (const auto& Side : kSides) {
        EXPECT_EQ(Side.strAbilities != "nil", strTells.find(Side.szHeading) != std::string::npos)
            << TestSupport::Utf8Of(Cells.at(1)) << " gives " << Side.strAbilities << " but tells "
            << TestSupport::Utf8Of(strTells);
      }
    }
  }
}

// An emblem's icon is drawn in its emblem's colour: of a red emblem's icon red is the strongest
// channel, and so on.
TEST_F(SampleContentTest, EveryEmblemIconTakesItsEmblemsColour) {
  const struct {
    const char* szFolder;
    int nChannel;  // 0 red, 1 green, 2 blue
  } kKinds[] = {{"EmblemRed", 0}, {"EmblemGreen", 1}, {"EmblemBlue", 2}};
  for (const auto& Kind : kKinds) {
    int nIcons = 0;
    for (const auto& Entry :
         fs::directory_iterator(TestSupport::FixturePath("../../sample/Texture/icon/") + Kind.szFolder)) {
      if (Entry.path().filename() == "nothing.bmp") continue;
      const std::string strBitmap = TestSupport::ReadFile(Entry.path().string());
      ASSERT_GT(strBitmap.size(), 54u) << Entry.path();
      // The first pixel of a 24-bit picture, blue, green, red.
      const size_t nPixels = static_cast<unsigned char>(strBitmap[10]) | static_cast<unsigned char>(strBitmap[11]) << 8;
      ASSERT_GT(strBitmap.size(), nPixels + 2) << Entry.path();
      const int nRGB[3] = {static_cast<unsigned char>(strBitmap[nPixels + 2]),
                           static_cast<unsigned char>(strBitmap[nPixels + 1]),
                           static_cast<unsigned char>(strBitmap[nPixels])};
      EXPECT_EQ(std::max_element(std::begin(nRGB), std::end(nRGB)) - std::begin(nRGB), Kind.nChannel) << Entry.path();
      ++nIcons;
    }
    EXPECT_GT(nIcons, 0) << Kind.szFolder;
  }
}

// The battle's tools menu lists every item and bait the party holds, and using one performs its skill:
// each of them names a skill of the table (the skill is the last column).
TEST_F(SampleContentTest, EveryItemAndBaitUsedInBattleNamesASkill) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  std::set<std::string> Skills;
  for (const auto& Cells : ThingRows(strSample + "Data/StaticData00/skill.csv", "skill")) Skills.insert(Cells.at(0));
  ASSERT_FALSE(Skills.empty());
  for (const char* szTable : {"item", "bait"}) {
    const auto Things = ThingRows(strSample + "Data/StaticData/thing/item.csv", szTable);
    EXPECT_GT(Things.size(), 1u) << szTable;
    for (const auto& Cells : Things) {
      EXPECT_EQ(Skills.count(Cells.back()), 1u) << szTable << " " << Cells.at(0) << " uses skill " << Cells.back();
    }
  }
}

// The ids of a stock list: "1(10);3(5);".
std::set<int> StockIDs(const std::string& strList) {
  static const std::regex Entry("(\\d+)\\(");
  std::set<int> IDs;
  for (std::sregex_iterator It(strList.begin(), strList.end(), Entry), End; It != End; ++It)
    IDs.insert(std::stoi((*It)[1]));
  return IDs;
}

// The catch rate table: the chance in percent by monster and bait.
std::map<std::pair<int, int>, int> CatchRates(const std::string& strFile) {
  std::istringstream Lines(TestSupport::ReadFile(strFile));
  std::string strLine;
  std::getline(Lines, strLine);  // the table's name
  std::getline(Lines, strLine);
  std::vector<int> Baits;
  std::istringstream Header(strLine);
  for (std::string strCell; std::getline(Header, strCell, ',');) Baits.push_back(std::atoi(strCell.c_str()));
  std::map<std::pair<int, int>, int> Rates;
  for (const auto& Cells : ThingRows(strFile, "catchrate")) {
    for (size_t i = 1; i < Cells.size() && i < Baits.size(); ++i)
      Rates[{std::stoi(Cells[0]), Baits[i]}] = std::stoi(Cells[i]);
  }
  return Rates;
}

// A player who weakens a monster of the first battle and throws a bait meets no 0 % that nothing
// explains: every bait the party starts with or the bait shop sells can catch each of them, and of
// the baits the party brings into that battle one gives each monster a real chance.
TEST_F(SampleContentTest, EveryBaitCanCatchTheFirstBattlesMonsters) {
  constexpr int kRealChance = 30;
  const std::string strData = TestSupport::FixturePath("../../sample/Data/");
  const auto Rates = CatchRates(strData + "StaticData/catchrate.csv");
  for (const char* szLevel : {"NewGame00", "NewGame01", "NewGame02", "NewGame03"}) {
    const std::string strGame = strData + szLevel + "/";
    std::set<int> Held, Offered;
    for (const auto& Cells : ThingRows(strGame + "warehouse.csv", "bait")) Held.insert(std::stoi(Cells.at(0)));
    for (const auto& Cells : ThingRows(strGame + "shop.csv", "baitshop")) Offered.merge(StockIDs(Cells.back()));
    ASSERT_FALSE(Held.empty() || Offered.empty()) << szLevel;
    Offered.insert(Held.begin(), Held.end());
    const auto Monsters = ThingRows(strGame + "person.csv", "Enemy1");
    ASSERT_FALSE(Monsters.empty()) << szLevel;
    for (const auto& Monster : Monsters) {
      const int nStatic = std::stoi(Monster.at(1));
      const std::string strMonster = std::string(szLevel) + " " + TestSupport::Utf8Of(Monster.at(2));
      const auto Rate = [&](int nBait) {
        const auto Found = Rates.find({nStatic, nBait});
        return Found == Rates.end() ? 0 : Found->second;
      };
      for (int nBait : Offered) EXPECT_GT(Rate(nBait), 0) << strMonster << " by bait " << nBait;
      EXPECT_GE(std::ranges::max(Held | std::views::transform(Rate)), kRealChance) << strMonster;
    }
  }
}

// The words tools/make_sample_shop_visits.py draws on the shops' pictures, by the picture's path
// ("Shop/BaseItem"): the rows ("<path>", "<words>", ...) of its tables.
std::map<std::string, std::string> ShopPictureWords() {
  const std::string strTool = TestSupport::ReadFile(TestSupport::FixturePath("../../tools/make_sample_shop_visits.py"));
  static const std::regex Row("\\(\"(Shop/\\w+)\", \"([^\"]+)\"");
  std::map<std::string, std::string> Words;
  for (std::sregex_iterator It(strTool.begin(), strTool.end(), Row), End; It != End; ++It) Words[(*It)[1]] = (*It)[2];
  return Words;
}

// "Shop\BaseItem.ant" as the tool names its picture.
std::string ToolPath(std::string strAnimation) {
  std::replace(strAnimation.begin(), strAnimation.end(), '\\', '/');
  return strAnimation.substr(0, strAnimation.rfind('.'));
}

// A shop opens under its site's name: its backdrop carries the name of the town's site whose script
// enters it, and its seller the seller's name of the shop table.
TEST_F(SampleContentTest, EveryShopIsTitledByTheSiteThatOpensIt) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  std::map<std::string, std::string> Words = ShopPictureWords();
  static const std::regex Enter("EnterSite\\(\"(\\w+Shop)\", (\\d+)\\)");
  int nShops = 0;
  for (const auto& Site : ThingRows(strSample + "Data/NewGame00/city.csv", "site")) {
    std::string strScript = Site.at(10);
    std::replace(strScript.begin(), strScript.end(), '\\', '/');
    const std::string strText = TestSupport::ReadFile(strSample + "Data/StaticData/script/" + strScript);
    std::smatch Shop;
    if (!std::regex_search(strText, Shop, Enter)) continue;
    for (const auto& Row : ThingRows(strSample + "Data/NewGame00/shop.csv", Lower(Shop[1]))) {
      if (Row.at(0) != Shop[2]) continue;
      ++nShops;
      EXPECT_EQ(Words[ToolPath(Row.at(3))], TestSupport::Utf8Of(Site.at(2))) << Row.at(3);
      EXPECT_EQ(Words[ToolPath(Row.at(2))], TestSupport::Utf8Of(Row.at(1))) << Row.at(2);
    }
  }
  EXPECT_EQ(nShops, 6);
}

// A consulate greets with its greeting whether missions are on offer or not: the greeting speaks of
// none, the missions are the list's.
TEST_F(SampleContentTest, NoConsulateGreetingSpeaksOfAMission) {
  const std::string strShops = TestSupport::FixturePath("../../sample/Data/NewGame00/shop.csv");
  const auto Consulates = ThingRows(strShops, "consulate");
  ASSERT_FALSE(Consulates.empty());
  for (const auto& Cells : Consulates) {
    const std::string strGreeting = Cells.at(4);
    for (const char* szMission : {"委託", "任務"}) {
      EXPECT_EQ(strGreeting.find(szMission), std::string::npos) << TestSupport::Utf8Of(strGreeting);
    }
  }
}

// The lines of a dialogue text file, one a speaker's line, its rows apart at the two characters
// backslash and n.
std::vector<std::vector<std::string>> DialogueLines(const std::string& strFile) {
  std::istringstream Lines(TestSupport::ReadFile(strFile));
  std::vector<std::vector<std::string>> Rows;
  for (std::string strLine; std::getline(Lines, strLine);) {
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    Rows.emplace_back();
    for (size_t nAt = 0;;) {
      const size_t nBreak = strLine.find("\\n", nAt);
      Rows.back().push_back(strLine.substr(nAt, nBreak - nAt));
      if (nBreak == std::string::npos) break;
      nAt = nBreak + 2;
    }
  }
  return Rows;
}

// What a dialogue scene's actions show: the lines a talk shows, and for each option's line the rows
// it lets be chosen and the rows its children answer.
struct XS_Option {
  int nCount = 0;
  std::set<int> Answered;
};
struct XS_SceneShows {
  std::vector<int> Talks;
  std::map<int, XS_Option> Options;
};

int LeafNumber(const XC_TextNode* pNode, const char* szName, int nDefault) {
  const XC_TextLeaf* pLeaf = pNode->FindLeaf(szName);
  return pLeaf && pLeaf->GetValue() ? std::atoi(pLeaf->GetValue()) : nDefault;
}

void ReadShows(const XC_TextNode* pNode, XS_SceneShows* pShows) {
  const XC_TextLeaf* pType = pNode->FindLeaf("Type");
  const std::string strType = pType && pType->GetValue() ? pType->GetValue() : "";
  const int nTalk = LeafNumber(pNode, "dwTalk", -1);
  if (nTalk >= 0 && (strType == "Dialogue" || strType == "Talk")) pShows->Talks.push_back(nTalk);
  if (nTalk >= 0 && strType == "Option") {
    XS_Option& Option = pShows->Options[nTalk];
    Option.nCount = LeafNumber(pNode, "dwItemCoun", 0);
    for (int i = 0; i < pNode->GetChildNodeCount(); ++i) Option.Answered.insert(LeafNumber(pNode->GetChildNode(i), "dwConditionOfStart", 0));
    Option.Answered.erase(0);
  }
  for (int i = 0; i < pNode->GetChildNodeCount(); ++i) ReadShows(pNode->GetChildNode(i), pShows);
}

// A square person who asks a question offers the answers: the question is shown by an option whose
// rows follow it, and each row has its reply; a plain talk asks nothing.
TEST_F(SampleContentTest, EverySquareQuestionOffersItsAnswers) {
  const std::string strDialogue = TestSupport::FixturePath("../../sample/GameData/Dialogue/");
  const auto Lines = DialogueLines(strDialogue + "SquareText.txt");
  int nScenes = 0;
  for (const auto& Entry : fs::directory_iterator(strDialogue + "Square")) {
    ++nScenes;
    const std::string strText = TestSupport::ReadFile(Entry.path().string());
    XC_TextTree Tree;
    ASSERT_EQ(Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK) << Entry.path();
    XS_SceneShows Shows;
    ReadShows(&Tree, &Shows);
    for (const int nTalk : Shows.Talks) {
      ASSERT_LT(nTalk, static_cast<int>(Lines.size())) << Entry.path();
      for (const std::string& strRow : Lines[nTalk]) {
        EXPECT_EQ(strRow.find("？"), std::string::npos) << Entry.path() << " asks without a choice: " << TestSupport::Utf8Of(strRow);
      }
    }
    for (const auto& [nTalk, Option] : Shows.Options) {
      ASSERT_LT(nTalk, static_cast<int>(Lines.size())) << Entry.path();
      const int nOptions = static_cast<int>(Lines[nTalk].size()) - 1;
      EXPECT_GT(nOptions, 1) << Entry.path();
      EXPECT_EQ(Option.nCount, nOptions) << Entry.path() << ": the rows after the question are its options";
      std::set<int> Rows;
      for (int nRow = 1; nRow <= nOptions; ++nRow) Rows.insert(nRow);
      EXPECT_EQ(Option.Answered, Rows) << Entry.path() << ": every option row has its reply";
    }
  }
  EXPECT_GT(nScenes, 0);
}

const XC_TextLeaf* LeafAnywhere(const XC_TextNode* pNode, const char* szName) {
  if (const XC_TextLeaf* pLeaf = pNode->FindLeaf(szName)) return pLeaf;
  for (int i = 0; i < pNode->GetChildNodeCount(); ++i)
    if (const XC_TextLeaf* pLeaf = LeafAnywhere(pNode->GetChildNode(i), szName)) return pLeaf;
  return nullptr;
}

// Every speaker closes a line as the game's texts do: each row of a line a scene shows, and the
// question above an option's rows, end with a closing mark.
TEST_F(SampleContentTest, EverySpokenLineOfADialogueEndsWithAClosingMark) {
  const std::string strGameData = TestSupport::FixturePath("../../sample/GameData/");
  // The last character of a Big5 row, read a character at a time.
  const auto Last = [](const std::string& strRow) {
    size_t nLast = 0;
    for (size_t nAt = 0; nAt < strRow.size(); nAt += static_cast<unsigned char>(strRow[nAt]) >= 0x81 ? 2 : 1) nLast = nAt;
    return strRow.substr(nLast);
  };
  const auto Closed = [&Last](const std::string& strRow) {
    return std::ranges::any_of(std::initializer_list<const char*>{"。", "！", "？", "…", "」", "』", "）"},
                               [&strRow, &Last](const char* szMark) { return Last(strRow) == szMark; });
  };
  int nScenes = 0;
  for (const auto& Entry : fs::recursive_directory_iterator(strGameData + "Dialogue")) {
    const std::string strText = TestSupport::ReadFile(Entry.path().string());
    XC_TextTree Tree;
    if (!Entry.is_regular_file() || Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())) != S_OK) continue;
    const XC_TextLeaf* pFile = LeafAnywhere(&Tree, "DialogueFile");
    if (!pFile || !pFile->GetValue()) continue;
    ++nScenes;
    std::string strFile = pFile->GetValue();
    std::ranges::replace(strFile, '\\', '/');
    const auto Lines = DialogueLines(strGameData + strFile);
    XS_SceneShows Shows;
    ReadShows(&Tree, &Shows);
    // (line, rows spoken): every row of a talk, the question alone of an option.
    std::vector<std::pair<int, size_t>> Spoken;
    for (const int nTalk : Shows.Talks) Spoken.emplace_back(nTalk, nTalk < static_cast<int>(Lines.size()) ? Lines[nTalk].size() : 0);
    for (const auto& [nTalk, Option] : Shows.Options) Spoken.emplace_back(nTalk, 1);
    for (const auto& [nTalk, nRows] : Spoken) {
      ASSERT_LT(nTalk, static_cast<int>(Lines.size())) << Entry.path();
      for (size_t nRow = 0; nRow < nRows; ++nRow)
        EXPECT_TRUE(Closed(Lines[nTalk][nRow])) << Entry.path() << " line " << nTalk << ": " << TestSupport::Utf8Of(Lines[nTalk][nRow]);
    }
  }
  EXPECT_GT(nScenes, 0);
}

// The sample's text files: its tables and the game's texts, dialogues and scripts.
std::vector<std::string> SampleTextFiles() {
  std::vector<std::string> Files;
  for (const char* szFolder : {"Data", "GameData"}) {
    for (const auto& Entry : fs::recursive_directory_iterator(TestSupport::FixturePath("../../sample/") + szFolder)) {
      const std::string strExtension = Extension(Entry.path().string());
      if (Entry.is_regular_file() && (strExtension == "txt" || strExtension == "csv")) Files.push_back(Entry.path().string());
    }
  }
  return Files;
}

// The points skills cost are SP in every text the sample shows (the skills' descriptions, the
// floating numbers, the battle's panels): no text calls them MP.  A name such as [Str_MP] is no text.
TEST_F(SampleContentTest, NoTextCallsTheSkillPointsMP) {
  const auto IsNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  const std::vector<std::string> Files = SampleTextFiles();
  for (const std::string& strFile : Files) {
    const std::string strText = TestSupport::ReadFile(strFile);
    for (size_t nAt = strText.find("MP"); nAt != std::string::npos; nAt = strText.find("MP", nAt + 1)) {
      const bool bWord = (nAt == 0 || !IsNamePart(strText[nAt - 1])) && (nAt + 2 == strText.size() || !IsNamePart(strText[nAt + 2]));
      EXPECT_FALSE(bWord) << strFile << ": " << TestSupport::Utf8Of(strText.substr(nAt - std::min<size_t>(nAt, 20), 30));
    }
  }
  EXPECT_FALSE(Files.empty());
}

// The game's own words call an emblem 刻紋 (the sell kinds, the fitting's costs): so do the sample's
// texts, names and the words drawn on its pictures, so a player meets one word for one thing.
TEST_F(SampleContentTest, EveryTextCallsAnEmblemByTheGamesOwnWord) {
  // The other word, in the tools' UTF-8 and, read a character at a time, in the sample's Big5.
  const std::string strUtf8 = "\xE7\xB4\x8B\xE7\xAB\xA0";
  const std::string strBig5 = "\xAF\xBE\xB3\xB9";
  for (const char* szTool : {"button_labels.txt", "make_sample_shop_visits.py"}) {
    const std::string strText = TestSupport::ReadFile(TestSupport::FixturePath("../../tools/") + szTool);
    EXPECT_EQ(strText.find(strUtf8), std::string::npos) << szTool;
  }
  const std::vector<std::string> Files = SampleTextFiles();
  for (const std::string& strFile : Files) {
    const std::string strText = TestSupport::ReadFile(strFile);
    for (size_t nAt = 0; nAt < strText.size(); nAt += static_cast<unsigned char>(strText[nAt]) >= 0x81 ? 2 : 1) {
      if (strText.compare(nAt, strBig5.size(), strBig5) == 0)
        ADD_FAILURE() << strFile << ": " << TestSupport::Utf8Of(strText.substr(nAt - std::min<size_t>(nAt, 16), 32));
    }
  }
  EXPECT_FALSE(Files.empty());
}

}  // namespace

// The names the dialogue gives its speakers (a colour, the name and a face a line, apart at commas,
// tabs, spaces or round brackets).
std::set<std::string> SpeakerNames() {
  std::istringstream Lines(TestSupport::ReadFile(TestSupport::FixturePath("../../sample/GameData/Dialogue/DialoguePersonData.txt")));
  std::set<std::string> Names;
  for (std::string strLine; std::getline(Lines, strLine);) {
    std::ranges::replace_if(strLine, [](char c) { return c == ',' || c == '(' || c == ')' || c == '\t'; }, ' ');
    std::istringstream Cut(strLine);
    std::string strColour, strName;
    if (Cut >> strColour >> strName) Names.insert(strName);
  }
  return Names;
}

// A monster a player fuses or catches is no one of the story: its name is not a speaker's.
TEST_F(SampleContentTest, NoMonsterAPlayerCanGetIsNamedAsASpeaker) {
  const std::string strData = TestSupport::FixturePath("../../sample/Data/");
  std::set<int> Gotten;
  std::istringstream Grid(TestSupport::ReadFile(strData + "StaticData/compose.csv"));
  std::string strLine;
  std::getline(Grid, strLine);  // the table's name
  while (std::getline(Grid, strLine)) {
    for (const std::string& strCell : Cells(strLine))
      if (std::atoi(strCell.c_str()) > 0) Gotten.insert(std::atoi(strCell.c_str()));
  }
  for (const auto& [Key, nRate] : CatchRates(strData + "StaticData/catchrate.csv"))
    if (nRate > 0) Gotten.insert(Key.first);
  std::map<int, std::string> Names;
  for (const auto& Cells : ThingRows(strData + "StaticData00/staticperson.csv", "StaticPerson"))
    Names[std::stoi(Cells.at(1))] = Cells.at(2);
  const std::set<std::string> Speakers = SpeakerNames();
  ASSERT_GT(Speakers.size(), 4u);
  ASSERT_GT(Gotten.size(), 2u);
  for (int nMonster : Gotten) {
    ASSERT_EQ(Names.count(nMonster), 1u) << nMonster;
    EXPECT_EQ(Speakers.count(Names[nMonster]), 0u) << nMonster << " " << TestSupport::Utf8Of(Names[nMonster]);
  }
}

// The number after "<key> = " in a text, or NaN.
double NumberAfter(const std::string& strText, const std::string& strKey) {
  std::smatch Found;
  if (!std::regex_search(strText, Found, std::regex(strKey + " = (-?[0-9.]+)"))) return std::nan("");
  return std::stod(Found[1]);
}

// The world map's ship, at the height it sails from, passes over every town it reaches: each town's
// box, standing at the place height and scaled by its shape, ends below the ship.
TEST_F(SampleContentTest, EveryTownOfTheWorldMapEndsBelowTheShip) {
  const std::string strSample = TestSupport::FixturePath("../../sample/");
  const std::string strParameter = TestSupport::ReadFile(strSample + "GameData/GameParameter.txt");
  const double fPlaceHeight = NumberAfter(strParameter, "fPlaceHeight");
  const double fShipHeight = NumberAfter(strParameter, "fVehicleHeight");
  ASSERT_GT(fShipHeight, fPlaceHeight);
  // The box's top: the largest height among its vertices ("x;y;z;" lines before the normals).
  std::string strTown = TestSupport::ReadFile(strSample + "XFile/WorldMap/Town.x");
  strTown = strTown.substr(0, strTown.find("MeshNormals"));
  static const std::regex Vertex("(-?[0-9.]+);(-?[0-9.]+);(-?[0-9.]+);[,;]");
  double fTop = 0.0;
  for (std::sregex_iterator It(strTown.begin(), strTown.end(), Vertex), End; It != End; ++It)
    fTop = std::max(fTop, std::stod((*It)[2]));
  ASSERT_GT(fTop, 0.0);
  int nShapes = 0;
  for (const auto& Entry : fs::directory_iterator(strSample + "GameData/SceneElement/WorldMap")) {
    const std::string strName = Entry.path().filename().string();
    if (strName.rfind("PlaceShape", 0) != 0) continue;
    ++nShapes;
    const double fScale = NumberAfter(TestSupport::ReadFile(Entry.path().string()), "fScaleY");
    EXPECT_LT(fPlaceHeight + fTop * fScale, fShipHeight) << strName;
  }
  EXPECT_GT(nShapes, 0);
}
