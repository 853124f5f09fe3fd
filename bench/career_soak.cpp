// A long career played through the game's own script driver, headless, to
// show that nothing the player earns is lost across quits and restarts.
//
//   career_soak SHIFTPOINT [--races N] [--every N] [--data-dir DIR] [--keep]
//
// The game runs as a child process and is driven one command at a time, as a
// player would play: ranked and boss races chosen on the race screen, driven
// to the line, prizes spent on cars in the salon and parts in the workshop,
// tickets refilled by moving the game's clock. The soak keeps its own book of
// everything the player should have — money, cars, part levels, ladder
// places, boss wins, chapters, tickets and the personal bests of each car and
// track — from what it did and what the
// result screens said. Every N races it quits the game (as closing the window
// does) and starts it again; after each restart the game's state is compared
// with the book, field by field, through what the menu shows, the preference
// store and the save files the game writes from memory on a focus loss.
//
// Reported: the differences found after restarts (and those found while
// playing, which are booking faults rather than save faults), the resident
// memory of the game over each run, and the time per race of each run.
// Exit status 1 when any difference or failed command was seen.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const std::string kMenu = "MenuCanvas/Menu";
const std::string kTop = "MenuCanvas/TopPanel";
const std::string kSalon = kMenu + "/salonPanel";
// The question every purchase asks first.
const std::string kConfirmPurchase = "PurchaseCanvas/Question/Card/ConfirmBuy";
const std::string kWorkshop = kMenu + "/workshopPanel";
const std::string kFinishPanel = "FinishCanvas/FinishScreen/finishGamePanel";
const std::array<const char*, 3> kTracks = {"ZK_City_Night", "ZK_MCP_Night", "ZK_MCP_Night_2"};
constexpr int kMaxTickets = 10;
// Each refill moves the game's clock this far: ten recovery periods and more,
// so the count is full whatever was left, and never close to a boundary.
constexpr int kRefillSeconds = 6000;

std::string ChapterPanel(int chapter) {
    return kMenu + "/racePanel/Chapter" + std::to_string(chapter);
}

// ---------------------------------------------------------------------------
// The game as a child process: one command line in, one JSON line out.

class Game {
  public:
    Game(const std::string& binary, const std::string& dataDir, const std::string& logPath) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            std::perror("pipe");
            std::exit(2);
        }
        pid_ = ::fork();
        if (pid_ < 0) {
            std::perror("fork");
            std::exit(2);
        }
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) ::dup2(log, 2);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dataDir.c_str(),
                    "--script", "-", static_cast<char*>(nullptr));
            std::perror("exec");
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }

    ~Game() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
    }

    // The result line of one command; {"ok": false, "error": ...} when the
    // game went away or said nothing for two minutes.
    Json Send(const std::string& line) {
        ++commands_;
        const std::string text = line + "\n";
        if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return Json{{"ok", false}, {"error", "the game is gone"}};
        }
        std::optional<std::string> reply = ReadLine(120000);
        if (!reply) return Json{{"ok", false}, {"error", "no answer to '" + line + "'"}};
        Json result = Json::parse(*reply, nullptr, false);
        if (result.is_discarded()) return Json{{"ok", false}, {"error", "not JSON: " + *reply}};
        if (!result.value("ok", false)) {
            ++failures_;
            std::cerr << "soak: '" << line << "' failed: " << result.value("error", "?") << "\n";
        }
        return result;
    }

    // Resident memory of the game in kB, from /proc.
    long ResidentKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        }
        return -1;
    }

    // Processor time the game has used, user and system, in milliseconds:
    // unlike the wall clock it barely moves with the load of the machine.
    double CpuMs() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command name, which is in parentheses.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::vector<std::string> f;
        for (std::string word; fields >> word && f.size() < 13;) f.push_back(word);
        if (f.size() < 13) return -1.0;
        const double ticks = std::atof(f[11].c_str()) + std::atof(f[12].c_str());
        return 1000.0 * ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    // Quits as closing the window does and waits for the exit; its status.
    int Quit() {
        Send("quit");
        ::close(in_);
        in_ = -1;
        return Wait();
    }

    long commands() const { return commands_; }
    long failures() const { return failures_; }

  private:
    std::optional<std::string> ReadLine(int timeoutMs) {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
            char chunk[65536];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    int Wait() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string buffer_;
    long commands_ = 0;
    long failures_ = 0;
};

// ---------------------------------------------------------------------------
// What never changes in a career (prices, rewards, ladders), read once from
// the files of a new game, and the book of what changes.

struct CarInfo {
    std::string name;
    int tier = 0;
    std::int64_t price = 0;
    std::vector<std::string> partTypes;
};

struct EnemyInfo {
    int id = 0;
    int ranking = 0;
    std::int64_t reward = 0;
};

struct BossInfo {
    int id = 0;
    int ranking = 0;
    int winsToDefeat = 0;
    std::vector<std::int64_t> rewards;
};

struct Catalogue {
    std::vector<CarInfo> cars;
    std::array<std::vector<EnemyInfo>, 3> enemies;
    std::array<std::vector<BossInfo>, 3> bosses;

    const CarInfo* Car(const std::string& name) const {
        for (const CarInfo& c : cars)
            if (c.name == name) return &c;
        return nullptr;
    }
    const EnemyInfo* Enemy(int chapter, int ranking) const {
        for (const EnemyInfo& e : enemies[static_cast<std::size_t>(chapter)])
            if (e.ranking == ranking) return &e;
        return nullptr;
    }
    const BossInfo* Boss(int chapter, int ranking) const {
        for (const BossInfo& b : bosses[static_cast<std::size_t>(chapter)])
            if (b.ranking == ranking) return &b;
        return nullptr;
    }
};

struct Book {
    std::int64_t money = 60000;
    int tickets = kMaxTickets;
    bool ticketsSpent = false;
    int availableChapter = 0;
    std::string car;  // the car in use, by name; empty before the first is bought
    std::set<std::string> bought;
    std::map<std::string, std::map<std::string, int>> levels;  // car -> part -> level
    std::array<std::set<int>, 3> defeatedEnemies;              // by Id
    std::array<std::map<int, int>, 3> bossWins;                // by Id
    std::array<std::set<int>, 3> defeatedBosses;               // by Id
    // The fastest quarter mile the result's slip showed, by car id and track.
    std::map<std::pair<std::string, std::string>, double> bests;

    int Level(const std::string& carName, const std::string& part) const {
        const auto c = levels.find(carName);
        if (c == levels.end()) return -1;
        const auto p = c->second.find(part);
        return p == c->second.end() ? -1 : p->second;
    }
    void AddMoney(std::int64_t amount) {
        money = std::clamp<std::int64_t>(money + amount, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
    }
};

// The place the ladder shows and the enemy offered, as the race screen
// chooses them: the best beaten place, and the one above it (place 1 again
// once it is reached).
int LadderPlace(const Catalogue& cat, const Book& book, int chapter) {
    int place = 25;
    for (const EnemyInfo& e : cat.enemies[static_cast<std::size_t>(chapter)]) {
        if (book.defeatedEnemies[static_cast<std::size_t>(chapter)].count(e.id))
            place = std::min(place, e.ranking);
    }
    return place;
}

const BossInfo* OfferedBoss(const Catalogue& cat, const Book& book, int chapter) {
    int ranking = static_cast<int>(cat.bosses[static_cast<std::size_t>(chapter)].size()) + 1;
    for (const BossInfo& b : cat.bosses[static_cast<std::size_t>(chapter)]) {
        if (book.defeatedBosses[static_cast<std::size_t>(chapter)].count(b.id))
            ranking = std::min(ranking, b.ranking);
    }
    return cat.Boss(chapter, ranking - 1);
}

std::string Text(const Json& j) { return j.value("text", std::string()); }

std::optional<std::int64_t> Number(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<Json> ReadJsonFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string Base64Decode(const std::string& in) {
    static const std::string chars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int value = 0, bits = -8;
    for (char c : in) {
        const std::size_t pos = chars.find(c);
        if (pos == std::string::npos) break;
        value = (value << 6) + static_cast<int>(pos);
        bits += 6;
        if (bits >= 0) {
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------

class Soak {
  public:
    Soak(std::string binary, fs::path data, int races, int every)
        : binary_(std::move(binary)), data_(std::move(data)), races_(races), every_(every) {}

    int Run();

  private:
    void Differ(const std::string& what, const std::string& expected, const std::string& actual) {
        Differ(what, expected, actual, restartCheck_);
    }
    void Differ(const std::string& what, const std::string& expected, const std::string& actual,
                bool afterRestart) {
        (afterRestart ? restartDifferences_ : liveDifferences_)++;
        std::cerr << "soak: difference " << (afterRestart ? "after restart " : "while playing ")
                  << "(run " << run_ << ", race " << race_ << "): " << what << ": expected "
                  << expected << ", got " << actual << "\n";
    }
    template <typename T>
    void Expect(const std::string& what, const T& expected, const T& actual) {
        if (!(expected == actual)) {
            std::ostringstream e, a;
            e << expected;
            a << actual;
            Differ(what, e.str(), a.str());
        }
    }

    Json Get(const std::string& path) { return game_->Send("get " + path); }
    bool Click(const std::string& path) { return game_->Send("click " + path).value("ok", false); }
    void Wait(double seconds) { game_->Send("wait " + std::to_string(seconds)); }
    long Frame() { return game_->Send("frames 0").value("frame", 0L); }
    bool ToMenu() {
        const bool ok = game_->Send("wait-scene ZK_Garage 20").value("ok", false);
        // The last car is restored half a second after the menu starts.
        Wait(0.7);
        // The last chapter won, the final screen types its thanks once and
        // closes itself; the menu under it waits.
        for (int i = 0; i < 40 && Get(kFinishPanel).value("activeInHierarchy", false); ++i) {
            // Shown once in a career: again means its flag was lost.
            if (i == 0 && ++finalScreens_ > 1) Differ("final screen", "shown once", "shown again");
            Wait(2.0);
        }
        return ok;
    }

    void StartGame();
    void LoadCatalogue();
    void CheckState();
    void CheckFiles();
    void CheckRecords();
    void RefillTicketsIfLow();
    void PlayRace();
    void Shop();
    bool BuyCar(int tier);
    void ShowEveryCar();
    void BuyParts(int most);

    std::string binary_;
    fs::path data_;
    int races_;
    int every_;
    std::unique_ptr<Game> game_;
    Catalogue cat_;
    Book book_;
    std::int64_t clockOffset_ = 0;
    std::chrono::steady_clock::time_point lastRefill_;

    int run_ = 0;
    int race_ = 0;
    bool restartCheck_ = false;
    long restartDifferences_ = 0;
    long liveDifferences_ = 0;
    long failedCommands_ = 0;
    long badExits_ = 0;
    int wins_ = 0, bossRaces_ = 0, bossWins_ = 0, carsBought_ = 0, partsBought_ = 0;
    int finalScreens_ = 0;
};

void Soak::StartGame() {
    ++run_;
    game_ = std::make_unique<Game>(binary_, data_.string(),
                                   (data_.parent_path() / "game.log").string());
    ToMenu();
    // The clock this career has reached: real time plus every refill so far.
    if (clockOffset_ > 0) game_->Send("clock +" + std::to_string(clockOffset_));
}

void Soak::LoadCatalogue() {
    const std::optional<Json> cars = ReadJsonFile(data_ / "CarData.json");
    const std::optional<Json> progress = ReadJsonFile(data_ / "ProgressData.json");
    if (!cars || !progress) {
        std::cerr << "soak: the new game wrote no save files\n";
        std::exit(2);
    }
    for (const Json& c : (*cars)["cars"]) {
        CarInfo info{c["CarName"], c["Tier"], c["Price"], {}};
        for (const Json& p : c["parts"]) info.partTypes.push_back(p["partType"]);
        cat_.cars.push_back(std::move(info));
    }
    for (std::size_t ch = 0; ch < 3; ++ch) {
        for (const Json& e : (*progress)["chapterEnemies"][ch])
            cat_.enemies[ch].push_back({e["Id"], e["Ranking"], e["Reward"]});
        for (const Json& b : (*progress)["chapterBosses"][ch]) {
            cat_.bosses[ch].push_back({b["Id"], b["Ranking"], b["WinsToDefeat"],
                                       b["Rewards"].get<std::vector<std::int64_t>>()});
        }
    }
}

// Everything the book holds against what the running game holds.
void Soak::CheckState() {
    const Json money = game_->Send("pref get PlayerMoney");
    Expect<std::int64_t>("money (store)", book_.money, money.value("value", std::int64_t{-1}));
    Expect<std::string>("money (top panel)", std::to_string(book_.money),
                        Text(Get(kTop + "/Money")));
    const std::string tickets = std::to_string(book_.tickets) + "/" + std::to_string(kMaxTickets);
    Expect<std::string>("tickets (top panel)", tickets, Text(Get(kTop + "/Tickets")));
    // A player who never spent one has no count stored yet: it reads as full.
    const Json stored = game_->Send("pref get MULTIPLAYER_TICKETS");
    if (stored.value("exists", false) || book_.ticketsSpent) {
        Expect<std::string>("tickets (store)",
                            "MULTIPLAYER_TICKETS" + std::to_string(book_.tickets),
                            Base64Decode(stored.value("value", std::string())));
    }
    Expect<std::int64_t>("available chapter", book_.availableChapter,
                         game_->Send("pref get CurrentChapter").value("value", std::int64_t{0}));
    CheckFiles();
    CheckRecords();
}

// The personal bests the game read back at start against every best a
// result's slip showed.
void Soak::CheckRecords() {
    const Json records = game_->Send("records");
    Expect<bool>("records writable", true, records.value("writable", false));
    std::map<std::pair<std::string, std::string>, double> read;
    for (const Json& e : records.value("bests", Json::array())) {
        const Json quarter = e.contains("slip") && e["slip"].is_object()
                                 ? e["slip"].value("quarter", Json())
                                 : Json();
        if (quarter.is_number()) {
            read[{e.value("car", std::string()), e.value("track", std::string())}] =
                quarter.get<double>();
        }
    }
    for (const auto& [key, quarter] : book_.bests) {
        const auto found = read.find(key);
        Expect<std::string>(
            "best of " + key.first + " on " + key.second, std::to_string(quarter),
            found == read.end() ? std::string("none") : std::to_string(found->second));
    }
}

// A focus loss writes both save files from what the game holds in memory, so
// right after a start they show what the start restored.
void Soak::CheckFiles() {
    game_->Send("focus lost");
    game_->Send("focus gained");
    const std::optional<Json> cars = ReadJsonFile(data_ / "CarData.json");
    const std::optional<Json> progress = ReadJsonFile(data_ / "ProgressData.json");
    if (!cars || !progress) {
        Differ("save files", "both readable", "missing or not JSON");
        return;
    }
    for (const Json& c : (*cars)["cars"]) {
        const std::string name = c["CarName"];
        const bool owned = book_.bought.count(name) > 0;
        Expect<std::string>("status of " + name, owned ? "Bought" : "Avaible",
                            c["CarStatus"].get<std::string>());
        for (const Json& p : c["parts"]) {
            const std::string part = p["partType"];
            Expect<int>("level of " + name + " " + part, book_.Level(name, part),
                        p["upgradeLevel"].get<int>());
        }
    }
    for (std::size_t ch = 0; ch < 3; ++ch) {
        for (const Json& e : (*progress)["chapterEnemies"][ch]) {
            const int id = e["Id"];
            Expect<bool>(
                "chapter " + std::to_string(ch) + " enemy " + std::to_string(id) + " defeated",
                book_.defeatedEnemies[ch].count(id) > 0, e["Defeated"].get<bool>());
        }
        for (const Json& b : (*progress)["chapterBosses"][ch]) {
            const int id = b["Id"];
            const std::string who = "chapter " + std::to_string(ch) + " boss " + std::to_string(id);
            Expect<int>(who + " wins", book_.bossWins[ch][id], b["Wins"].get<int>());
            Expect<bool>(who + " defeated", book_.defeatedBosses[ch].count(id) > 0,
                         b["Defeated"].get<bool>());
        }
    }
}

void Soak::RefillTicketsIfLow() {
    const auto now = std::chrono::steady_clock::now();
    // Real time counts toward recovery too: refill before it can add one.
    const bool stale = now - lastRefill_ > std::chrono::seconds(400);
    if (book_.tickets >= 3 && !stale) return;
    game_->Send("clock +" + std::to_string(kRefillSeconds));
    clockOffset_ += kRefillSeconds;
    lastRefill_ = now;
    book_.tickets = kMaxTickets;
}

void Soak::PlayRace() {
    ++race_;
    RefillTicketsIfLow();
    const CarInfo* car = cat_.Car(book_.car);
    const int chapter = car ? car->tier - 1 : 0;
    const std::string panel = ChapterPanel(chapter);
    Click(kMenu + "/MainPanel/raceButton");
    Wait(0.3);

    const int place = LadderPlace(cat_, book_, chapter);
    Expect<std::string>("ladder place of chapter " + std::to_string(chapter), std::to_string(place),
                        Text(Get(panel + "/Career/rankingText")));
    const BossInfo* boss = OfferedBoss(cat_, book_, chapter);
    // A boss every third race while one is left, ranked races otherwise.
    const bool bossRace = boss && race_ % 3 == 0;
    std::int64_t reward = 0;
    int enemyId = 0;
    if (bossRace) {
        Click(panel + "/Career/BossButton");
        const int wins = book_.bossWins[static_cast<std::size_t>(chapter)][boss->id];
        reward = boss->rewards.at(static_cast<std::size_t>(wins));
    } else {
        Click(panel + "/Career/RankingButton");
        const EnemyInfo* enemy = cat_.Enemy(chapter, place == 1 ? 1 : place - 1);
        enemyId = enemy ? enemy->id : 0;
        reward = enemy ? enemy->reward : 0;
    }
    Wait(0.2);
    Expect<std::string>("prize on offer", std::to_string(reward),
                        Text(Get(panel + "/bottomPanel/reward")));
    Click(panel + "/bottomPanel/StartButton");
    book_.tickets -= 1;
    book_.ticketsSpent = true;
    if (!game_
             ->Send("wait-scene " + std::string(kTracks[static_cast<std::size_t>(chapter)]) + " 20")
             .value("ok", false)) {
        return;
    }
    const std::string carId =
        game_->Send("pref get MENU_CAR").value("value", std::string("Eclipse"));
    // Now and then a race given away, so losses are booked too.
    const Json result = game_->Send(race_ % 10 == 7 ? "drive idle 120" : "drive perfect+nitro 120");
    const bool won = result.value("won", false);
    // Every quarter mile run is a best when it is the fastest yet.
    if (result.contains("slip") && result["slip"].is_object() &&
        result["slip"].value("player", Json()).is_object()) {
        const Json quarter = result["slip"]["player"].value("quarter", Json());
        if (quarter.is_number()) {
            const std::pair<std::string, std::string> key{
                carId, kTracks[static_cast<std::size_t>(chapter)]};
            const auto best = book_.bests.find(key);
            if (best == book_.bests.end() || quarter.get<double>() < best->second) {
                book_.bests[key] = quarter.get<double>();
            }
        }
    }
    book_.AddMoney(won ? reward : reward / 20);
    if (won) ++wins_;
    const auto ch = static_cast<std::size_t>(chapter);
    if (bossRace) {
        ++bossRaces_;
        if (won) {
            ++bossWins_;
            const int wins = ++book_.bossWins[ch][boss->id];
            if (wins >= boss->winsToDefeat) {
                book_.defeatedBosses[ch].insert(boss->id);
                // The top boss opens the next chapter; there is none after the last.
                if (boss->ranking <= 1)
                    book_.availableChapter = std::min(book_.availableChapter + 1, 2);
            }
        }
    } else if (enemyId != 0) {
        if (won) {
            book_.defeatedEnemies[ch].insert(enemyId);
        } else {
            book_.defeatedEnemies[ch].erase(enemyId);
        }
    }

    // The advert after the race closes once it has been shown long enough.
    for (int i = 0; i < 20; ++i) {
        const Json ads = game_->Send("ads");
        if (ads.contains("card") && ads["card"].is_null()) break;
        Wait(0.5);
        if (Get("Interstitial/Card/closeButton").value("interactable", false)) {
            Click("Interstitial/Card/closeButton");
        }
    }
    Click("RaceCanvas/WinnerScreen/ResultPanel/Menu");
    ToMenu();
    const Json money = game_->Send("pref get PlayerMoney");
    Expect<std::int64_t>("money after the race", book_.money,
                         money.value("value", std::int64_t{-1}));
}

bool Soak::BuyCar(int tier) {
    Click(kMenu + "/MainPanel/storeButton");
    Wait(0.3);
    bool bought = false;
    const std::string tierButton = kSalon + "/SalonCard/tiersHolder/Tier" + std::to_string(tier);
    if (Get(tierButton).value("interactable", false)) {
        Click(tierButton);
        Wait(0.3);
        // The first car of the tier not owned yet, browsing forward.
        for (int step = 0; step < 12 && !bought; ++step) {
            const std::string name = Text(Get(kSalon + "/SalonCard/CarName"));
            const CarInfo* car = cat_.Car(name);
            if (!car || car->tier != tier) break;
            const std::optional<std::int64_t> price =
                Number(Text(Get(kSalon + "/SalonCard/BuyCarButton/CarPrice")));
            if (!book_.bought.count(name)) {
                if (!price || *price > book_.money ||
                    !Get(kSalon + "/SalonCard/BuyCarButton").value("interactable", false)) {
                    break;
                }
                Expect<std::int64_t>("price of " + name, car->price, *price);
                Click(kSalon + "/SalonCard/BuyCarButton");
                Click(kConfirmPurchase);
                Wait(0.2);
                book_.AddMoney(-*price);
                book_.bought.insert(name);
                book_.car = name;
                ++carsBought_;
                bought = true;
                break;
            }
            Click(kSalon + "/NextCarButton");
            Wait(0.3);
        }
    }
    Click(kSalon + "/backButton");
    Wait(0.3);
    return bought;
}

// A car's model is built the first time it is shown and kept for the rest
// of the run. Each car the salon may show is shown once at the start of a
// run, so the memory measured over the run is not the cache filling up.
void Soak::ShowEveryCar() {
    Click(kMenu + "/MainPanel/storeButton");
    Wait(0.3);
    for (int tier = 1; tier <= 3; ++tier) {
        const std::string tierButton =
            kSalon + "/SalonCard/tiersHolder/Tier" + std::to_string(tier);
        if (!Get(tierButton).value("interactable", false)) continue;
        Click(tierButton);
        Wait(0.3);
        for (int step = 0; step < 10; ++step) {
            Click(kSalon + "/NextCarButton");
            Wait(0.3);
        }
    }
    Click(kSalon + "/backButton");
    Wait(0.3);
}

void Soak::BuyParts(int most) {
    const CarInfo* car = cat_.Car(book_.car);
    if (!car) return;
    Click(kMenu + "/MainPanel/workshopButton");
    Wait(0.3);
    const std::string card = kWorkshop + "/WorkshopCard";
    int bought = 0;
    for (std::size_t i = 0; i < car->partTypes.size() && bought < most; ++i) {
        const std::string part = Text(Get(card + "/mainText"));
        const std::optional<std::int64_t> price = Number(Text(Get(card + "/buyButton/priceText")));
        const bool offered = Get(card + "/buyButton").value("interactable", false);
        if (price && offered && *price <= book_.money) {
            Click(card + "/buyButton");
            Click(kConfirmPurchase);
            Wait(0.1);
            book_.AddMoney(-*price);
            book_.levels[book_.car][part] = book_.Level(book_.car, part) + 1;
            ++partsBought_;
            ++bought;
        }
        Click(card + "/NextPartButton");
    }
    Click(kWorkshop + "/backButton");
    Wait(0.3);
}

// The prize money goes on the next tier's car once the chapter is won, and
// on parts for the car in use otherwise.
void Soak::Shop() {
    const CarInfo* car = cat_.Car(book_.car);
    if (!car) {
        BuyCar(1);
        return;
    }
    if (car->tier < 3 && book_.availableChapter >= car->tier && BuyCar(car->tier + 1)) return;
    // Once the career is won, a rich player collects the cars of every tier
    // now and then, each one a new car in use with no parts yet, racing the
    // ladder of its own tier again.
    const bool careerWon = book_.defeatedBosses[2].size() == cat_.bosses[2].size();
    if (careerWon && race_ % 20 == 0 && book_.money > 400000 &&
        (BuyCar(3) || BuyCar(2) || BuyCar(1))) {
        return;
    }
    if (race_ % 2 == 0) BuyParts(2);
}

int Soak::Run() {
    fs::create_directories(data_);
    // A player whose tutorials are over, as after the first race and the
    // menu walk.
    std::ofstream(data_ / "prefs.json")
        << R"({"FirstTutorialRun":{"type":"int","value":0},"MenuTutorialFinished":{"type":"int","value":1}})";
    lastRefill_ = std::chrono::steady_clock::now();

    struct RunFigures {
        int run;
        long rssStart, rssWarm, rssEnd;
        double msPerRace;
        double cpuMsPerRace;
        double cpuUsPerFrame;
    };
    std::vector<RunFigures> figures;
    bool catalogueRead = false;
    while (race_ < races_) {
        StartGame();
        if (!catalogueRead) {
            game_->Send("focus lost");
            LoadCatalogue();
            catalogueRead = true;
        }
        restartCheck_ = true;
        CheckState();
        restartCheck_ = false;
        ShowEveryCar();
        RunFigures f{run_, game_->ResidentKb(), 0, 0, 0.0, 0.0, 0.0};
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = game_->CpuMs();
        const long frameStart = Frame();
        const int first = race_;
        while (race_ < races_ && race_ - first < every_) {
            Shop();
            PlayRace();
            if (race_ - first == std::max(1, std::min(10, every_ / 5)))
                f.rssWarm = game_->ResidentKb();
        }
        f.rssEnd = game_->ResidentKb();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.msPerRace = 1000.0 * seconds / std::max(1, race_ - first);
        const double cpu = game_->CpuMs() - cpuStart;
        f.cpuMsPerRace = cpu / std::max(1, race_ - first);
        // Races differ in length and shopping in clicks; a frame is a frame.
        f.cpuUsPerFrame = 1000.0 * cpu / static_cast<double>(std::max(1L, Frame() - frameStart));
        failedCommands_ += game_->failures();
        const int status = game_->Quit();
        if (status != 0) {
            ++badExits_;
            std::cerr << "soak: run " << run_ << " exited with " << status << "\n";
        }
        game_.reset();
        figures.push_back(f);
        std::printf(
            "run %2d: races %4d-%4d  %7.1f ms/race (%6.1f ms processor, %5.1f us a frame)  rss "
            "start %6ld kB warm %6ld kB end %6ld kB  money %lld  chapter %d  cars %zu\n",
            f.run, first + 1, race_, f.msPerRace, f.cpuMsPerRace, f.cpuUsPerFrame, f.rssStart,
            f.rssWarm, f.rssEnd, static_cast<long long>(book_.money), book_.availableChapter,
            book_.bought.size());
        std::fflush(stdout);
    }
    // The book against a last fresh start.
    StartGame();
    restartCheck_ = true;
    CheckState();
    failedCommands_ += game_->failures();
    if (game_->Quit() != 0) ++badExits_;
    game_.reset();

    long growthInRun = std::numeric_limits<long>::min();
    for (const RunFigures& f : figures) growthInRun = std::max(growthInRun, f.rssEnd - f.rssWarm);
    const long growthAcross = figures.back().rssEnd - figures.front().rssEnd;
    const double firstMs = figures.front().msPerRace;
    const double lastMs = figures.back().msPerRace;
    const double firstCpu = figures.front().cpuMsPerRace;
    const double lastCpu = figures.back().cpuMsPerRace;
    // The first run builds every track and car model for the first time.
    const double secondFrame = figures[std::min<std::size_t>(1, figures.size() - 1)].cpuUsPerFrame;
    const double lastFrame = figures.back().cpuUsPerFrame;
    std::printf(
        "\nraces %d in %d runs: %d won, %d boss races (%d won), %d cars and %d parts bought, "
        "final screen %d times, %zu personal bests kept\n"
        "differences after restart: %ld; while playing: %ld; failed commands: %ld; bad exits: %ld\n"
        "resident memory: largest growth within a run %ld kB (warm-up to end), last run's end "
        "minus first run's end %ld kB\n"
        "time per race: first run %.1f ms, last run %.1f ms (%+.1f%%); processor time per race: "
        "first run %.1f ms, last run %.1f ms (%+.1f%%); processor time per frame: second run "
        "%.1f us, last run %.1f us (%+.1f%%)\n",
        race_, run_ - 1, wins_, bossRaces_, bossWins_, carsBought_, partsBought_, finalScreens_,
        book_.bests.size(), restartDifferences_, liveDifferences_, failedCommands_, badExits_,
        growthInRun, growthAcross, firstMs, lastMs, 100.0 * (lastMs - firstMs) / firstMs, firstCpu,
        lastCpu, 100.0 * (lastCpu - firstCpu) / firstCpu, secondFrame, lastFrame,
        100.0 * (lastFrame - secondFrame) / secondFrame);
    const bool clean =
        restartDifferences_ == 0 && liveDifferences_ == 0 && failedCommands_ == 0 && badExits_ == 0;
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr
            << "usage: career_soak SHIFTPOINT [--races N] [--every N] [--data-dir DIR] [--keep]\n";
        return 2;
    }
    std::string binary = argv[1];
    int races = 1000;
    int every = 50;
    fs::path work;
    bool keep = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--races" || a == "--every") && i + 1 < argc) {
            const int v = std::atoi(argv[++i]);
            if (v <= 0) {
                std::cerr << "career_soak: " << a << " needs a positive count\n";
                return 2;
            }
            (a == "--races" ? races : every) = v;
        } else if (a == "--data-dir" && i + 1 < argc) {
            work = argv[++i];
        } else if (a == "--keep") {
            keep = true;
        } else {
            std::cerr << "career_soak: unknown option '" << a << "'\n";
            return 2;
        }
    }
    if (work.empty()) {
        char pattern[] = "/tmp/career-soak-XXXXXX";
        if (!::mkdtemp(pattern)) {
            std::perror("mkdtemp");
            return 2;
        }
        work = pattern;
    } else if (fs::exists(work / "data")) {
        std::cerr << "career_soak: " << work << " already holds a career; use a new folder\n";
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    Soak soak(binary, work / "data", races, every);
    const int status = soak.Run();
    if (keep || status != 0) {
        std::printf("the career and the game's log are kept in %s\n", work.c_str());
    } else {
        fs::remove_all(work);
    }
    return status;
}
