// The launcher run for real under Wine: registry keys written by this (32-bit) test, a stand-in
// javaw.exe that records how it was started, and the launcher's prompt found on the screen and
// answered like a user would.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace ts;

namespace {

// Both registry views of these keys are cleared around every test; the cases below expect the
// runtime key to win and the development kit key to serve as the fallback.
const wchar_t kJavaSoft[] = L"SOFTWARE\\JavaSoft";
const wchar_t kJre[] = L"SOFTWARE\\JavaSoft\\Java Runtime Environment";
const wchar_t kJdk[] = L"SOFTWARE\\JavaSoft\\Java Development Kit";

struct Prompt {
	std::wstring title;
	std::wstring text;
	std::vector<std::wstring> buttons;
	DWORD processesWhenShown = 0;  // launcher, plus javaw when it was started before the prompt
};

struct Launch {
	// Stays ~0u when the launcher didn't start or didn't end within the minute.
	DWORD exitCode = ~0u;
	std::vector<Prompt> prompts;
	DWORD processes = 0;           // every process of the run: the launcher and what it started
};

std::wstring WindowText(HWND window)
{
	wchar_t text[1024];
	// WM_GETTEXT returns the count of characters copied, so the string is cut there; the buffer
	// size includes the terminating NUL, so at most 1023 characters come back.
	int n = (int)SendMessageW(window, WM_GETTEXT, 1024, (LPARAM)text);
	return std::wstring(text, n > 0 ? n : 0);
}

std::wstring ClassOf(HWND window)
{
	wchar_t name[256];
	int n = GetClassNameW(window, name, 256);
	return std::wstring(name, n > 0 ? n : 0);
}

struct DialogSearch {
	DWORD pid;
	std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM param)
{
	DialogSearch& search = *reinterpret_cast<DialogSearch*>(param);
	DWORD owner = 0;
	GetWindowThreadProcessId(window, &owner);
	// Only visible top-level windows of the launcher's own process with the system dialog class
	// are taken; returning TRUE lets the enumeration go on to every window.
	if(owner == search.pid && IsWindowVisible(window) && ClassOf(window) == L"#32770")
		search.found.push_back(window);
	return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
	reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
	return TRUE;
}

std::vector<HWND> DialogsOf(DWORD pid)
{
	DialogSearch search = {pid, {}};
	EnumWindows(CollectDialog, (LPARAM)&search);
	return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent)
{
	std::vector<HWND> children;
	EnumChildWindows(parent, CollectChild, (LPARAM)&children);
	return children;
}

// Runs the launcher with the text after the program name and answers each prompt with its
// button, as a user would. Waits for everything that the launcher started to end as well.
Launch RunLauncher(const std::wstring& launcher, const std::wstring& arguments, const std::wstring& cwd)
{
	Launch result;
	TrackedProcess process;
	std::wstring line = Quote(launcher) + (arguments.empty() ? L"" : L" " + arguments);
	if(!process.Start(launcher, line, cwd)) {
		ADD_FAILURE() << "the launcher did not start";
		return result;
	}
	// A dialog stays on the screen until the posted click is handled, so later polls skip the ones
	// already recorded and clicked.
	std::set<HWND> answered;
	DWORD start = GetTickCount();
	// Polls every 50 ms, and each pass looks for new dialogs while the launcher is still running.
	while(!process.Wait(50)) {
		for(HWND dialog : DialogsOf(process.Pid())) {
			if(answered.count(dialog))
				continue;
			answered.insert(dialog);
			Prompt prompt;
			// Taken before the click, so it tells whether javaw had already started when the
			// prompt appeared.
			prompt.processesWhenShown = process.TotalProcesses();
			prompt.title = WindowText(dialog);
			HWND button = NULL;
			// The last button found is the one clicked, which is enough for the single OK button
			// expected here; the last Static child with text becomes the message.
			for(HWND child : ChildrenOf(dialog)) {
				std::wstring cls = ClassOf(child);
				if(cls == L"Button") {
					prompt.buttons.push_back(WindowText(child));
					button = child;
				}
				else if(cls == L"Static" && !WindowText(child).empty())
					prompt.text = WindowText(child);
			}
			result.prompts.push_back(prompt);
			// Posted rather than sent, so this thread doesn't wait for the launcher to handle the
			// click.
			if(button)
				PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), (LPARAM)button);
		}
		// Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
		if(GetTickCount() - start > 60000) {
			ADD_FAILURE() << "the launcher did not end";
			return result;
		}
	}
	// The exit code is read first, so a javaw that is still running doesn't hold back the
	// launcher's result; the process count is taken after the whole job has ended.
	result.exitCode = process.ExitCode();
	EXPECT_TRUE(process.WaitForJob(60000)) << "a started program did not end";
	result.processes = process.TotalProcesses();
	return result;
}

StartRecord ReadRecord(const std::wstring& folder)
{
	return ReadStartRecord(Join(folder, L"javaw.record"));
}

// The command line without the program: what the launcher passed as parameters.
std::wstring ParametersOf(const std::wstring& cmdline)
{
	// For "C:\a b\javaw.exe"  -jar x the index lands just after the closing quote and the spaces
	// are skipped, giving -jar x; an unquoted name without a space gives an empty string.
	size_t i = 0;
	if(!cmdline.empty() && cmdline[0] == L'"')
		i = cmdline.find(L'"', 1) + 1;
	else
		i = cmdline.find(L' ');
	if(i == std::wstring::npos || i >= cmdline.size())
		return std::wstring();
	while(i < cmdline.size() && cmdline[i] == L' ')
		i++;
	return cmdline.substr(i);
}

class LauncherTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Cleared first so that keys left behind by an earlier run can't be found.
		ClearRegistry();
		ASSERT_TRUE(CopyInto(BinFile(L"Lumbrix.exe"), launcher_));
		// A javaw in the launcher's current folder catches a start of the bare name "javaw.exe".
		ASSERT_TRUE(CopyInto(BinFile(L"javaw.exe"), dir_ / L"cwd\\javaw.exe"));
	}
	void TearDown() override { ClearRegistry(); }

	static void ClearRegistry()
	{
		// Both views are removed because this 32-bit test writes its own view by default and one
		// case writes the 64-bit view on purpose.
		DeleteRegTree(HKEY_LOCAL_MACHINE, kJavaSoft, KEY_WOW64_32KEY);
		DeleteRegTree(HKEY_LOCAL_MACHINE, kJavaSoft, KEY_WOW64_64KEY);
	}

	// A Java home with a stand-in javaw in its "bin" folder.
	std::wstring MakeHome(const std::wstring& name)
	{
		std::wstring home = dir_ / name;
		EXPECT_TRUE(CopyInto(BinFile(L"javaw.exe"), Join(home, L"bin\\javaw.exe")));
		return home;
	}

	static void Register(const std::wstring& key, const std::wstring& version, const std::wstring& home,
	                     REGSAM view = 0)
	{
		// CurrentVersion names the subkey that holds JavaHome; a view of 0 adds no flag, so the
		// process's own view is written.
		ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, key, L"CurrentVersion", version, view));
		ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, key + L"\\" + version, L"JavaHome", home, view));
	}

	// Every run starts in the cwd folder, where the bare-name javaw waits.
	Launch Run(const std::wstring& arguments) { return RunLauncher(launcher_, arguments, Cwd()); }
	std::wstring Cwd() const { return dir_ / L"cwd"; }

	ScratchDir dir_{L"launcher"};
	std::wstring launcher_ = dir_ / L"app\\Lumbrix.exe";
};

void ExpectSinglePrompt(const Launch& run, const wchar_t* text)
{
	ASSERT_EQ(run.prompts.size(), 1u);
	EXPECT_EQ(run.prompts[0].title, L"Lumbrix II");
	EXPECT_EQ(run.prompts[0].text, text);
	EXPECT_EQ(run.prompts[0].buttons, std::vector<std::wstring>{L"OK"});
}

TEST_F(LauncherTest, FourOutcomes)
{
	struct Case {
		const char* name;
		bool runtime;
		std::wstring arguments;
		const wchar_t* message;  // null: no prompt
	};
	const Case cases[] = {
		{"runtime and argument", true, L"\"C:\\Apps\\My App\\app.jar\"", nullptr},
		{"runtime, no argument", true, L"", L"Argument missing !!!"},
		{"argument, no runtime", false, L"\"C:\\Apps\\My App\\app.jar\"", L"Java missing !!!"},
		{"neither", false, L"", L"Java missing !!!"},
	};
	std::wstring home = MakeHome(L"jre");
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ClearRegistry();
		if(c.runtime)
			Register(kJre, L"1.8", home);
		// Records from the previous case are removed so that an old record can't hide a start that
		// didn't happen.
		DeleteFileW((home + L"\\bin\\javaw.record").c_str());
		DeleteFileW((Cwd() + L"\\javaw.record").c_str());

		Launch run = Run(c.arguments);
		EXPECT_EQ(run.exitCode, 0u);

		// The argument alone decides whether javaw starts; without a runtime it is the bare-name
		// javaw in cwd that runs, and a prompt follows.
		bool started = !c.arguments.empty();
		std::wstring startedFolder = c.runtime ? home + L"\\bin" : Cwd();
		StartRecord r = ReadRecord(startedFolder);
		EXPECT_EQ(r.present, started);
		// Two processes when javaw ran, otherwise the launcher alone.
		EXPECT_EQ(run.processes, started ? 2u : 1u);
		if(started) {
			EXPECT_EQ(ParametersOf(r.cmdline), L"-jar \"C:\\Apps\\My App\\app.jar\"");
			EXPECT_EQ(r.args, (std::vector<std::wstring>{L"-jar", L"C:\\Apps\\My App\\app.jar"}));
			// Not given a working directory, javaw inherits the launcher's.
			EXPECT_EQ(r.cwd, Cwd());
		}
		if(!c.message) {
			EXPECT_TRUE(run.prompts.empty());
			continue;
		}
		ExpectSinglePrompt(run, c.message);
		if(!run.prompts.empty()) {  // the start request comes before the prompt
			EXPECT_EQ(run.prompts[0].processesWhenShown, started ? 2u : 1u);
		}
	}
}

TEST_F(LauncherTest, RuntimeLookupInRegistry)
{
	std::wstring jre = MakeHome(L"jre");
	std::wstring jdk = MakeHome(L"jdk");
	std::wstring accented = MakeHome(W(u8"Jävä Prüfung 日本"));
	// The narrow form of the home, written in the binary case as raw bytes with no terminating
	// NUL.
	std::string raw = U(jre);

	struct Case {
		const char* name;
		std::function<void()> setUp;
		std::wstring expectedHome;  // empty: no runtime found
	};
	// Each case starts from cleared keys; an empty expected home means the start from cwd, which
	// is what happens when the keys sit only in the 64-bit view.
	const Case cases[] = {
		{"runtime key", [&] { Register(kJre, L"1.8", jre); Register(kJdk, L"11", jdk); }, jre},
		{"runtime key missing", [&] { Register(kJdk, L"11", jdk); }, jdk},
		{"runtime home empty", [&] { Register(kJre, L"1.8", L""); Register(kJdk, L"11", jdk); }, jdk},
		{"runtime version names no subkey", [&] {
			SetRegString(HKEY_LOCAL_MACHINE, kJre, L"CurrentVersion", L"9.9");
			Register(kJdk, L"11", jdk);
		}, jdk},
		{"no version: key path with a lone backslash", [&] {
			SetRegString(HKEY_LOCAL_MACHINE, kJre, L"JavaHome", jre);
		}, jre},
		{"home ends with a backslash", [&] { Register(kJre, L"1.8", jre + L"\\"); }, jre},
		{"home ends with a slash", [&] { Register(kJre, L"1.8", jre + L"/"); }, jre},
		{"binary home taken as its bytes", [&] {
			SetRegString(HKEY_LOCAL_MACHINE, kJre, L"CurrentVersion", L"1.8");
			SetRegValue(HKEY_LOCAL_MACHINE, std::wstring(kJre) + L"\\1.8", L"JavaHome", REG_BINARY, raw.data(),
			            (DWORD)raw.size());
		}, jre},
		{"home outside ASCII", [&] { Register(kJre, L"1.8", accented); }, accented},
		{"only in the 64-bit view", [&] { Register(kJre, L"1.8", jre, KEY_WOW64_64KEY); }, L""},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ClearRegistry();
		c.setUp();
		// Every possible start folder is cleared, so the record that is read can only come from
		// this case.
		for(const std::wstring& folder : {jre, jdk, accented})
			DeleteFileW((folder + L"\\bin\\javaw.record").c_str());
		DeleteFileW((Cwd() + L"\\javaw.record").c_str());

		Launch run = Run(L"app.jar");
		EXPECT_EQ(run.exitCode, 0u);
		// Always two, since with app.jar as the argument javaw starts even when no runtime is
		// found.
		EXPECT_EQ(run.processes, 2u);
		// When no runtime is found the bare-name javaw in cwd ran, and the Java missing prompt
		// came with it.
		std::wstring folder = c.expectedHome.empty() ? Cwd() : c.expectedHome + L"\\bin";
		StartRecord r = ReadRecord(folder);
		EXPECT_TRUE(r.present) << "javaw was not started from " << U(folder);
		EXPECT_EQ(r.args, (std::vector<std::wstring>{L"-jar", L"app.jar"}));
		if(c.expectedHome.empty())
			ExpectSinglePrompt(run, L"Java missing !!!");
		else
			EXPECT_TRUE(run.prompts.empty());
	}
}

TEST_F(LauncherTest, FirstArgumentReachesJavawWhole)
{
	struct Case {
		std::wstring arguments;     // as the shortcut writes them after the program
		std::wstring parameters;    // what javaw's command line holds after its own name
		std::wstring archive;       // the one argument that javaw's parser gets back
	};
	// Only the first argument is passed on, and it is quoted again: inner quotes get a backslash
	// and a backslash before the closing quote is doubled, so "C:\App\" becomes -jar "C:\App\\",
	// which parses back to C:\App\. A tab ends the first argument just as a space does.
	const Case cases[] = {
		{L"\"C:\\Program Files\\App\\app.jar\"", L"-jar \"C:\\Program Files\\App\\app.jar\"", L"C:\\Program Files\\App\\app.jar"},
		{L"first.jar second.jar -Dx=1", L"-jar \"first.jar\"", L"first.jar"},
		{L"first.jar\tsecond.jar", L"-jar \"first.jar\"", L"first.jar"},
		{L"\"\" second.jar", L"-jar \"\"", L""},
		{L"\"a\"b", L"-jar \"a\"", L"a"},
		{L"\"say \"\"hi\"\".jar\"", L"-jar \"say \\\"hi\\\".jar\"", L"say \"hi\".jar"},
		{L"\"C:\\App\\\"", L"-jar \"C:\\App\\\\\"", L"C:\\App\\"},
		{W(u8"\"C:\\Prüfung – Äpfel\\日本語\\app.jar\""), W(u8"-jar \"C:\\Prüfung – Äpfel\\日本語\\app.jar\""),
		 W(u8"C:\\Prüfung – Äpfel\\日本語\\app.jar")},
	};
	std::wstring home = MakeHome(L"jre");
	// Registered once, because the keys stay the same between cases; only the record is removed.
	Register(kJre, L"1.8", home);
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.arguments));
		DeleteFileW((home + L"\\bin\\javaw.record").c_str());
		Launch run = Run(c.arguments);
		EXPECT_EQ(run.exitCode, 0u);
		EXPECT_TRUE(run.prompts.empty());
		StartRecord r = ReadRecord(home + L"\\bin");
		ASSERT_TRUE(r.present);
		EXPECT_EQ(ParametersOf(r.cmdline), c.parameters);
		EXPECT_EQ(r.args, (std::vector<std::wstring>{L"-jar", c.archive}));
	}
}

TEST_F(LauncherTest, ExportTranslationSwitchEndsBeforeAnythingElse)
{
	struct Case {
		std::wstring arguments;
		std::wstring file;
	};
	// The file is named after the argument that follows the switch; a name leading out of the
	// folder falls back to all.tr, and nothing is written to the folder above.
	const Case cases[] = {
		{L"--export-tr", L"all.tr"},
		{L"app.jar --export-tr", L"all.tr"},
		{L"--export-tr de-DE", L"de-DE.tr"},
		{L"--export-tr ..\\escaped", L"all.tr"},
	};
	Register(kJre, L"1.8", MakeHome(L"jre"));
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.arguments));
		std::wstring folder = dir_ / L"app";
		std::wstring file = Join(folder, c.file);
		DeleteFileW(file.c_str());
		Launch run = Run(c.arguments);
		EXPECT_EQ(run.exitCode, 0u);
		EXPECT_TRUE(run.prompts.empty());
		// Only the launcher runs: the switch ends the run before javaw starts, even when app.jar
		// comes first and a runtime is registered.
		EXPECT_EQ(run.processes, 1u);
		std::string content;
		ASSERT_TRUE(ReadBytes(file, &content));
		// The OK entry, the key ui.tr uses for the button, must be among the exported lines.
		EXPECT_NE(content.find("\nOK="), std::string::npos);
		EXPECT_FALSE(IsFile(dir_ / L"escaped.tr"));
	}
}

TEST_F(LauncherTest, PromptButtonFollowsTranslationFile)
{
	// With no runtime and no argument the launcher shows exactly one prompt, as in the neither
	// case of FourOutcomes, and its button is expected to carry the en-US text of this file.
	ASSERT_TRUE(WriteBytes(dir_ / L"app\\ui.tr", "; test\r\n[en-US]\r\nOK=Fine\r\n[de-DE]\r\nOK=Gut\r\n"));
	Launch run = Run(L"");
	ASSERT_EQ(run.prompts.size(), 1u);
	EXPECT_EQ(run.prompts[0].buttons, std::vector<std::wstring>{L"Fine"});
	EXPECT_EQ(run.exitCode, 0u);
}

} // namespace
