-- Logins under wrk: a thousand devices per thread, each logging in again and again, so that
-- after the first round every request renews an existing account's session.
--   wrk -s login.lua URL

local nextThread = 0
function setup(thread)
    thread:set("threadIndex", nextThread)
    nextThread = nextThread + 1
end

local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }
local requests = {}
local counter = 0

function init(args)
    for device = 1, 1000 do
        local id = "bench-login-" .. threadIndex .. "-" .. device
        requests[device] = wrk.format("POST", "//user/login/v1.0", headers,
            "country=DE&deviceid=" .. id .. "&mac=" .. id .. "&nickname=Bench" ..
            "&lang=en&devicetype=2&userid=0&sessionid=&version=1.0")
    end
end

function request()
    counter = counter % #requests + 1
    return requests[counter]
end
