ardour {
	["type"]    = "dsp",
	name        = "Vantrel Test DC",
	category    = "Utility",
	license     = "MIT",
	author      = "Vantrel",
	description = [[A constant level on every output: the test signal that the session bounces into a region]]
}

function dsp_ioconfig () return { { audio_in = -1, audio_out = -1 } } end

function dsp_params ()
	return { { ["type"] = "input", name = "Level", min = 0, max = 1, default = 0.01 } }
end

function dsp_run (ins, outs, n_samples)
	local level = CtrlPorts:array ()[1]
	for c = 1, #outs do
		local out = outs[c]:array ()
		for s = 1, n_samples do out[s] = level end
	end
end
