#include "Timeline.h"

#include <cstdio>
#include <cstdlib>

#include "app/CZQConfig.h"
#include "app/CZQDownLoadingLayer.h"
#include "app/CZQGameLayer.h"
#include "app/JavaCalls.h"
#include "app/WrenfieldScene.h"
#include "engine/core/Director.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "ui/CZQWndControler.h"

namespace {

using Signals = Timeline::Signals;
using Memory = Timeline::Memory;
using Text = std::optional<std::string>;

WrenfieldScene* firstScene()
{
    return dynamic_cast<WrenfieldScene*>(engine::Director::instance().getRunningScene());
}

// Shown on screen: visible itself and every node up to the running scene.
bool onScreen(const engine::Node* node)
{
    const engine::Scene* running = engine::Director::instance().getRunningScene();
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (node == running)
            return true;
    }
    return false;
}

std::string languageCode(const std::string& stored)
{
    constexpr std::string_view prefix = "Language_";
    return stored.starts_with(prefix) ? stored.substr(prefix.size()) : stored;
}

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// "easyCmdCurl <url> HTTP <status>": one GET of a page.
bool pageGet(std::string_view line, const std::string& url, int& status)
{
    const std::string head = "easyCmdCurl " + url + " HTTP ";
    if (url.empty() || !startsWith(line, head))
        return false;
    status = std::atoi(std::string(line.substr(head.size())).c_str());
    return true;
}

// The arguments of the next call of a helper method not looked at yet.
std::optional<std::vector<engine::JavaValue>> newCall(const Signals& s, const char* method, std::size_t& seen)
{
    if (!s.java)
        return std::nullopt;
    const auto calls = s.java->callsTo(kEngineHelperClass, method);
    if (calls.size() <= seen)
        return std::nullopt;
    return calls[seen++].args;
}

std::vector<Timeline::Observer> makeObservers()
{
    std::vector<Timeline::Observer> o;

    // The configuration page: every GET is an attempt; the start callback says when it has one.
    o.push_back({"config-attempt-failed", Stage::None, true,
                 [](std::string_view line, const Signals& s, Memory& m) -> Text {
                     int status = 0;
                     if (pageGet(line, s.configUrl, status)) {
                         ++m.configAttempts;
                         m.lastConfigStatus = status;
                         return std::nullopt;
                     }
                     // The retry from the quit dialog counts its attempts from the first again.
                     if (line == "fnCheckConfig In m_nRetryCount > 3")
                         m.configAttempts = 0;
                     if (line != "fnCheckConfig In str.empty == true, curle_ok")
                         return std::nullopt;
                     const std::string why = m.lastConfigStatus > 0
                                                 ? "HTTP " + std::to_string(m.lastConfigStatus)
                                                 : std::string("no answer");
                     return "configuration attempt " + std::to_string(m.configAttempts) + " failed (" + why + ")";
                 },
                 nullptr});
    o.push_back({"config-fetched", Stage::ConfigFetched, false,
                 [](std::string_view line, const Signals&, Memory& m) -> Text {
                     if (line != "applicationDidFinishLaunching config ok, run scene" &&
                         line != "fnCheckConfigResume config ok, run scene")
                         return std::nullopt;
                     return "configuration fetched (attempt " + std::to_string(m.configAttempts) + ")";
                 },
                 nullptr});
    o.push_back({"quit-dialog", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     const auto call = newCall(s, "showDialog_Quit", m.quitDialogsSeen);
                     if (!call)
                         return std::nullopt;
                     const auto& args = *call;
                     auto arg = [&](std::size_t i) {
                         const auto* t = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
                         return t ? *t : std::string("?");
                     };
                     // The Java method takes the title first.
                     return "quit dialog shown: \"" + arg(0) + "\" / \"" + arg(1) + "\"";
                 }});
    // The game layer parses the kept page when it is built.
    o.push_back({"config-parsed", Stage::None, false, nullptr, [](const Signals&, Memory&) -> Text {
                     const CZQConfig& c = CZQConfig::instance();
                     if (c.getUseServerUrl().empty())
                         return std::nullopt;
                     const std::string notice = ", notice type " + std::to_string(c.getInspectType()) +
                                                ", server base " + c.getUseServerUrl();
                     if (c.getUpdate())
                         return "configuration parsed: an update is required" + notice;
                     if (c.getRealConnect())
                         return "configuration parsed: the app is up to date" + notice;
                     return "configuration parsed: not a valid answer, defaults kept" + notice;
                 }});
    o.push_back({"first-scene", Stage::FirstScene, false, nullptr, [](const Signals&, Memory&) -> Text {
                     if (!firstScene())
                         return std::nullopt;
                     return std::string("first scene: WrenfieldScene");
                 }});
    o.push_back({"language-picker", Stage::None, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     WrenfieldScene* scene = firstScene();
                     CZQDownLoadingLayer* layer = scene ? scene->getDownLoadingLayer() : nullptr;
                     if (!layer || !layer->isPickerBuilt() || !onScreen(layer))
                         return std::nullopt;
                     m.pickerSeen = true;
                     const int index = layer->getSelectedIndex();
                     const auto& buttons = CZQDownLoadingLayer::languageButtons();
                     const std::string preselected =
                         index >= 0 && index < CZQDownLoadingLayer::kLanguageCount
                             ? languageCode(buttons[static_cast<std::size_t>(index)].storedLanguage)
                             : std::string("?");
                     return "language picker shown (preselected: " + preselected + ")";
                 }});
    o.push_back({"language-picked", Stage::None, false, nullptr, [](const Signals&, Memory& m) -> Text {
                     const std::string stored = engine::SettingsStore::instance().getString("InGameLanguage");
                     if (stored.empty())
                         return std::nullopt;
                     return std::string(m.pickerSeen ? "language picked: " : "language stored: ") + languageCode(stored);
                 }});
    o.push_back({"login-stage", Stage::None, false,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     if (line != "Logininit")
                         return std::nullopt;
                     return std::string("login stage started");
                 },
                 nullptr});
    // The layer joins the scene only once its login stage has passed.
    o.push_back({"game-layer", Stage::None, false, nullptr, [](const Signals&, Memory&) -> Text {
                     WrenfieldScene* scene = firstScene();
                     CZQGameLayer* layer = scene ? scene->getGameLayer() : nullptr;
                     if (!layer || layer->getParent() != scene)
                         return std::nullopt;
                     return std::string("game layer joined the scene");
                 }});
    o.push_back({"login-window", Stage::LoginWindow, false, nullptr, [](const Signals&, Memory&) -> Text {
                     CZQWndControler* ui = CZQWndControler::sharedUIController();
                     CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(WndSlot::LoginBtnWnd) : nullptr;
                     if (!wnd || !onScreen(wnd))
                         return std::nullopt;
                     return std::string("login window shown");
                 }});
    o.push_back({"restart-asked", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     if (!newCall(s, "RestartApp", m.restartsSeen))
                         return std::nullopt;
                     return std::string("the game asked the Java side to restart the app");
                 }});
    o.push_back({"exit-asked", Stage::None, true, nullptr, [](const Signals& s, Memory& m) -> Text {
                     const auto args = newCall(s, "fnExitApp", m.exitsSeen);
                     if (!args)
                         return std::nullopt;
                     const int* code = args->empty() ? nullptr : std::get_if<int>(&args->front());
                     return "the game asked the Java side to exit (code " + (code ? std::to_string(*code) : "?") + ")";
                 }});
    // The login sequence: every command on the blocking road with the status it got.
    o.push_back({"blocking-request", Stage::None, true,
                 [](std::string_view line, const Signals&, Memory&) -> Text {
                     constexpr std::string_view head = "easyCmdCurlByPost ";
                     if (!startsWith(line, head))
                         return std::nullopt;
                     return "sent " + std::string(line.substr(head.size()));
                 },
                 nullptr});
    return o;
}

} // namespace

const std::vector<Timeline::Observer>& Timeline::observers()
{
    static const std::vector<Observer> table = makeObservers();
    return table;
}

Timeline::Timeline(Signals signals) : m_signals(std::move(signals)) {}

void Timeline::setClock(int frame, double seconds)
{
    m_frame = frame;
    m_seconds = seconds;
}

void Timeline::logLine(std::string_view line)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.emplace_back(line);
}

bool Timeline::seen(std::string_view id) const
{
    for (const Entry& e : m_entries)
        if (e.id == id)
            return true;
    return false;
}

void Timeline::add(const Observer& o, std::string text)
{
    Entry e{m_frame, m_seconds, o.id, std::move(text), std::chrono::steady_clock::now()};
    if (m_printer) {
        char stamp[48];
        std::snprintf(stamp, sizeof stamp, "[frame %5d  t=%8.3f s] ", e.frame, e.seconds);
        m_printer(stamp + e.text);
    }
    m_entries.push_back(std::move(e));
    if (static_cast<int>(o.stage) > static_cast<int>(m_furthest))
        m_furthest = o.stage;
}

void Timeline::look()
{
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        lines.swap(m_queue);
    }
    for (const std::string& line : lines) {
        if (m_logEcho)
            m_logEcho(line);
        for (const Observer& o : observers()) {
            if (!o.onLog || (!o.repeats && seen(o.id)))
                continue;
            if (Text text = o.onLog(line, m_signals, m_memory))
                add(o, std::move(*text));
        }
    }
    for (const Observer& o : observers()) {
        if (!o.onPoll || (!o.repeats && seen(o.id)))
            continue;
        // A repeating observer may have several news at once (three dialogs between two looks).
        while (Text text = o.onPoll(m_signals, m_memory)) {
            add(o, std::move(*text));
            if (!o.repeats)
                break;
        }
    }
}

const char* Timeline::stageName(Stage stage)
{
    switch (stage) {
    case Stage::None: return "nothing";
    case Stage::ConfigFetched: return "configuration fetched";
    case Stage::FirstScene: return "first scene";
    case Stage::LoginWindow: return "login window shown";
    }
    return "?";
}
