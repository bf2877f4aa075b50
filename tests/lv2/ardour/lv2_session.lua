-- Builds an Ardour session that plays a quiet constant level through one
-- Vantrel LV2 plug-in (found on LV2_PATH) at a fixed tempo, and saves it for
-- ardour7-export. From the environment:
--   VANTREL_SESSION_DIR                       where the session goes
--   VANTREL_URI, VANTREL_CHANNELS             the plug-in and the track's inputs
--   VANTREL_BPM, VANTREL_RATE                 the session's tempo and sample rate
--   VANTREL_RANGE_START, VANTREL_RANGE_END    the export range, in samples
--   VANTREL_PORTS                             "index=value,..." set on the plug-in's control ports
local function env (name)
	local v = os.getenv (name)
	assert (v, name .. " is not set")
	return v
end
local function fail (text)
	io.stderr:write ("lv2_session.lua: " .. text .. "\n")
	os.exit (1)
end

AudioEngine:set_backend ("None (Dummy)", "", "")
local rate = math.tointeger (tonumber (env ("VANTREL_RATE")))
local range_start = math.tointeger (tonumber (env ("VANTREL_RANGE_START")))
local range_end = math.tointeger (tonumber (env ("VANTREL_RANGE_END")))
if not create_session (env ("VANTREL_SESSION_DIR"), "vantrel", rate) then fail ("no session") end

local bpm = tonumber (env ("VANTREL_BPM"))
local tm = Temporal.TempoMap.fetch_writable ()
tm:set_tempo (Temporal.Tempo (bpm, bpm, 4), Temporal.timepos_t (0))
Temporal.TempoMap.update (tm)

local track = Session:new_audio_track (math.tointeger (tonumber (env ("VANTREL_CHANNELS"))), 2, nil, 1, "vantrel",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()

-- The signal: the DC processor's output bounced into a region that runs a
-- second past the range (Ardour fades a region's last samples out).
local dc = ARDOUR.LuaAPI.new_luaproc (Session, "Vantrel LV2 Test DC")
if dc:isnil () then fail ("the Lua DC processor is not in Ardour's script path") end
track:add_processor_by_index (dc, 0, nil, true)
local region = track:bounce_range (0, range_end + rate, ARDOUR.InterThreadInfo (), dc, true, "dc")
if region:isnil () then fail ("bouncing the DC level failed") end
track:remove_processor (dc, nil, true)
-- Ardour quirk: a region added to a playlist sets the session range (which
-- ardour7-export renders) only inside an undo operation of a known name.
Session:begin_reversible_command ("insert region")
track:playlist ():add_region (region, Temporal.timepos_t (0), 1, false)
Session:commit_reversible_command (nil)
local range = Session:locations ():session_range_location ()
if not range then fail ("no session range after adding the region") end
range:set_start (Temporal.timepos_t (range_start), false, false, 1)
range:set_end (Temporal.timepos_t (range_end), false, false, 1)

local plugin = ARDOUR.LuaAPI.new_plugin (Session, env ("VANTREL_URI"), ARDOUR.PluginType.LV2, "")
if plugin:isnil () then fail ("Ardour finds no LV2 plug-in " .. env ("VANTREL_URI")) end
track:add_processor_by_index (plugin, 0, nil, true)
for index, value in string.gmatch (env ("VANTREL_PORTS"), "(%d+)=([-%d.e]+)") do
	if not ARDOUR.LuaAPI.set_processor_param (plugin, tonumber (index), tonumber (value)) then
		fail ("port " .. index .. " not set")
	end
end

Session:save_state ("", false, false, false, false, false)
close_session ()
quit ()
