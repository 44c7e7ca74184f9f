-- The friends' lives exchange under wrk, as the game sends it: pairs of players bound to each
-- other on Facebook (made by server_bench.py) ask, list the asks, give, list the gifts and accept,
-- every pair a step and then every pair the next, so that gifts are really given and accepted.
--   wrk -s lives.lua URL -- PLAYERS_FILE THREADS
-- PLAYERS_FILE holds a pair a line: askerUid askerSession askerFacebook giverUid giverSession
-- giverFacebook. Each wrk thread takes its own share of the pairs.

local nextThread = 0
function setup(thread)
    thread:set("threadIndex", nextThread)
    nextThread = nextThread + 1
end

local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local steps = {}
local counter = 0

local function common(uid, session)
    return "lang=en&devicetype=2&userid=" .. uid .. "&sessionid=" .. session .. "&version=1.0"
end

function init(args)
    local threads = tonumber(args[2])
    local line = 0
    local mine = {}
    for text in io.lines(args[1]) do
        if line % threads == threadIndex then
            local a, as, af, g, gs, gf = text:match("(%d+) (%x+) (%d+) (%d+) (%x+) (%d+)")
            mine[#mine + 1] = { a = a, as = as, af = af, g = g, gs = gs, gf = gf }
        end
        line = line + 1
    end
    -- The id lists as the game writes them: a bracketed list, a line feed after user ids.
    for step = 0, 4 do
        for _, p in ipairs(mine) do
            local request
            if step == 0 then
                request = wrk.format("POST", "//friend/asklife/v1.0", headers,
                    "fbuids=[" .. p.gf .. "]&" .. common(p.a, p.as))
            elseif step == 1 then
                request = wrk.format("POST", "//friend/asklife/received/v1.0", headers,
                    common(p.g, p.gs))
            elseif step == 2 then
                request = wrk.format("POST", "//friend/givelife/v1.0", headers,
                    "fuids=[" .. p.a .. "]\n&" .. common(p.g, p.gs))
            elseif step == 3 then
                request = wrk.format("POST", "//friend/givelife/list/v1.0", headers,
                    common(p.a, p.as))
            else
                request = wrk.format("POST", "//friend/givelife/accept/v1.0", headers,
                    "fuids=[" .. p.g .. "]\n&" .. common(p.a, p.as))
            end
            steps[#steps + 1] = request
        end
    end
end

function request()
    counter = counter % #steps + 1
    return steps[counter]
end
